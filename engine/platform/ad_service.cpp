// Ad requests: what every request carries.
#include "engine/platform/ad_service.h"

#include <algorithm>

namespace sprout::platform {

bool AdRequest::hasKeyword(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

std::string AdRequest::extra(const std::string& key) const {
    const auto found = extras.find(key);
    return found == extras.end() ? std::string() : found->second;
}

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequestBuilder::build() const {
    AdRequest request = request_;
    // A children's game: no caller can build a request that leaves these out.
    request.childDirected = true;
    request.maxContentRating = kMostRestrictedContentRating;
    return request;
}

}  // namespace sprout::platform
