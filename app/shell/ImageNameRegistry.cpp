#include "app/shell/ImageNameRegistry.h"

#include "app/shell/ShellException.h"

#include "platform/resources/ImageResources.h"

#include <map>
#include <string>

namespace pelorvant {

namespace {

std::map<std::u16string, std::uint16_t, std::less<>>& registry() {
    static std::map<std::u16string, std::uint16_t, std::less<>> names;
    return names;
}

}  // namespace

void registerImageName(std::u16string_view name, std::uint16_t id) {
    registry()[std::u16string(name)] = id;
}

void registerImageNames() {
    // The names are the ones the bitmaps were compiled under (ASCII).
    for (const platform::resources::ImageResource& image : platform::resources::imageResources()) {
        registerImageName(std::u16string(image.name.begin(), image.name.end()), image.id);
    }
}

std::uint16_t imageIdForName(std::u16string_view name) {
    const auto& names = registry();
    const auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}

platform::draw::Bitmap loadImageBitmap(std::uint16_t id) {
    if (id == 0) {
        return {};
    }
    return platform::resources::loadBitmapResource(id);
}

platform::draw::Bitmap loadNamedImage(std::u16string_view name) {
    platform::draw::Bitmap b = loadImageBitmap(imageIdForName(name));
    if (b.empty()) {
        throw ShellException(kNoImageLoaded);
    }
    return b;
}

}  // namespace pelorvant
