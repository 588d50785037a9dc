// Transform hierarchy and cached world matrices.
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"

namespace sprout {
namespace {
// Stamps only need to grow; one counter for every world keeps them unique across worlds too.
std::atomic<uint64_t> next_stamp{1};
}  // namespace

// Keeps the tree of transforms and the cached world matrix of each. Setters write local values and
// then mark the node and its whole subtree dirty with fresh stamps; localToWorld rebuilds a matrix
// when it is next asked for, parents first. World setters convert into the parent's space and go
// through the local ones. Code that writes the local fields directly must end with this call, as
// setParent does, or cached matrices go stale.
void Transform::markWorldChanged() {
    world_dirty_ = true;
    world_stamp_ = next_stamp.fetch_add(1, std::memory_order_relaxed);
    for (Transform* child : children_) child->markWorldChanged();
}

const Matrix4& Transform::localToWorld() const {
    if (world_dirty_) {
        const Matrix4 local =
            Matrix4::fromTranslationRotationScale(local_position_, local_rotation_, local_scale_);
        // The parent stands on the left, so the local transform applies first: a child at (1, 0,
        // 0) under an unrotated, unscaled parent at (10, 0, 0) lands at (11, 0, 0).
        local_to_world_ = parent_ != nullptr ? parent_->localToWorld() * local : local;
        world_dirty_ = false;
    }
    return local_to_world_;
}

void Transform::setLocalPosition(Vec3 position) {
    local_position_ = position;
    markWorldChanged();
}

void Transform::setLocalRotation(Quat rotation) {
    local_rotation_ = rotation.normalized();
    markWorldChanged();
}

void Transform::setLocalScale(Vec3 scale) {
    local_scale_ = scale;
    markWorldChanged();
}

void Transform::setWorldPosition(Vec3 position) {
    setLocalPosition(parent_ != nullptr ? parent_->inverseTransformPoint(position) : position);
}

Quat Transform::worldRotation() const {
    return parent_ != nullptr ? (parent_->worldRotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::setWorldRotation(Quat rotation) {
    // World rotation is parent * local, so the local one is inverse(parent) * world; the order
    // matters, as rotations do not commute.
    setLocalRotation(parent_ != nullptr ? parent_->worldRotation().inverse() * rotation : rotation);
}

Vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale().scaled(local_scale_) : local_scale_;
}

void Transform::removeFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // isChildOf is true for the object itself too, so this also refuses making it its own parent.
    // A cycle would make the walks up and down the tree endless.
    if (parent != nullptr && parent->isChildOf(*this)) {
        SPROUT_ASSERT(false, "an object cannot become a child of its own descendant");
        return;
    }
    // Read before unlinking, while the old parent still defines them.
    const Vec3 world_position = worldPosition();
    const Quat world_rotation = worldRotation();
    const Vec3 world_scale = lossyScale();
    const bool was_root = parent_ == nullptr;

    removeFromParent();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);

    if (keepWorldPosition) {
        if (parent_ != nullptr) {
            local_position_ = parent_->inverseTransformPoint(world_position);
            local_rotation_ = (parent_->worldRotation().inverse() * world_rotation).normalized();
            const Vec3 parent_scale = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. A parent scale of 0 cannot be
            // undone, so the world value is kept as the local one.
            auto divide = [](float a, float b) { return b != 0.0F ? a / b : a; };
            local_scale_ = {divide(world_scale.x, parent_scale.x), divide(world_scale.y, parent_scale.y),
                            divide(world_scale.z, parent_scale.z)};
        } else {
            local_position_ = world_position;
            local_rotation_ = world_rotation;
            local_scale_ = world_scale;
        }
    }
    // Needed when the local values were kept as well, since the new parent moves the object; one
    // call covers all three fields written above.
    markWorldChanged();
    owner_.onParentChanged(was_root);
}

int Transform::siblingIndex() const {
    if (parent_ == nullptr) return owner_.rootIndex();
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (parent_ == nullptr) {
        owner_.setRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts the other siblings: moving A to 2 in A, B, C gives B,
    // C, A. Negative indices end up first and those past the end last.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    owner_.onOrderChanged();
}

void Transform::setAsLastSibling() {
    // Far beyond any real child count, so for a child the clamp in setSiblingIndex makes it the
    // last place.
    setSiblingIndex(1 << 30);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* walk = this; walk != nullptr; walk = walk->parent_) {
        if (walk == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* walk = this;
    while (walk->parent_ != nullptr) walk = walk->parent_;
    return *walk;
}

// Goes down one name per round: "Arm/Hand" looks for Arm among the direct children, then for Hand
// among Arm's. The first child of a name wins, with no return to a later namesake if the rest of
// the path fails. An empty path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);  // NOLINT: lookup does not change the tree
}

// Built by recursion up to the root. Siblings may share a name, so a path need not be unique.
std::string Transform::path() const {
    if (parent_ == nullptr) return owner_.name();
    return parent_->path() + "/" + owner_.name();
}

}  // namespace sprout
