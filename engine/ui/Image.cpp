#include "engine/ui/Image.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace engine {

void Image::SetSprite(std::string name) {
    sprite = std::move(name);
    spriteData();
}

const Sprite* Image::spriteData() const {
    if (sprite.empty()) {
        loaded_.reset();
        return nullptr;
    }
    // The name is a public field that scenes and code set directly: reload when it moved on.
    if (!loaded_ || loaded_->name != sprite) {
        loaded_ = SpriteLibrary::Instance().Get(sprite);
    }
    return loaded_.get();
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Awake() {
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    spriteData();
}

}  // namespace engine
