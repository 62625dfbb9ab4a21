#pragma once

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

struct Sprite;

// How much of an image is shown: all of it, or a part cut by fillAmount.
enum class ImageType { Simple, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Filled"};
};

// Where a filled image is cut from.
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

// A sprite drawn in its rectangle, tinted by its colour, optionally grey or partly filled.
class Image : public Graphic {
public:
    // The sprite's name in content/sprites; empty draws a plain rectangle of the colour.
    std::string sprite;
    // The grey material: drawn desaturated (locked items, sleeping things).
    bool grey = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Changes the sprite by name, loading it now (a missing one logs at this point).
    void SetSprite(std::string name);
    // The loaded picture, or null when no sprite is named; the placeholder when missing.
    const Sprite* spriteData() const;
    void SetFillAmount(float amount);

    void Awake() override;

private:
    mutable std::shared_ptr<const Sprite> loaded_;
};

}  // namespace engine
