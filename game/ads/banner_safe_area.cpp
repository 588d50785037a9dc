// The banner-safe layout of top-anchored pieces.
#include "game/ads/banner_safe_area.h"

#include "engine/platform/ad_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace sprout::game {

void BannerSafeArea::awake() {
    if (const auto* rect = gameObject().getComponent<RectTransform>()) designed_ = rect->anchoredPosition;
    layOut();
}

void BannerSafeArea::update() {
    // The window may change shape at any frame, and the strip with it.
    layOut();
}

float BannerSafeArea::stripHeight() const {
    const auto* ads = world().findService<platform::AdService>();
    const UiSystem* ui = uiSystemOf(world());
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (ads == nullptr || ui == nullptr || canvas == nullptr) return 0.0F;
    const ScreenSize screen = ui->screen();
    const float pixels = ads->bannerHeight(
        platform::AdSize::SmartBanner, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    const float factor = canvas->scaleFactor();
    return factor > 0.0F ? pixels / factor : pixels;
}

void BannerSafeArea::layOut() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (rect == nullptr) return;
    // The strip is kept free whether or not a banner is up yet, so nothing jumps when one arrives.
    rect->anchoredPosition = {designed_.x, designed_.y - stripHeight() - gap};
}

void BannerSafeArea::describe(TypeBuilder<BannerSafeArea>& type) {
    type.field("gap", &BannerSafeArea::gap);
}

}  // namespace sprout::game
