#include "tools/uidrive/WindowFind.h"

#include "tools/uidrive/IdNames.h"

#include "app/shell/ChoiceDropList.h"
#include "app/shell/ImageLabel.h"

#include "platform/ui/WindowObject.h"
#include "platform/ui/WindowTree.h"

namespace uidrive {

namespace ui = platform::ui;

platform::WindowHandle findVisible(platform::WindowHandle root, std::uintptr_t id) {
    if (root == platform::kNullWindow || !ui::isWindowVisible(root))
        return platform::kNullWindow;
    if (ui::getDlgCtrlId(root) == id)
        return root;
    for (platform::WindowHandle child : ui::getChildren(root)) {
        if (const platform::WindowHandle found = findVisible(child, id);
            found != platform::kNullWindow)
            return found;
    }
    return platform::kNullWindow;
}

platform::WindowHandle findNamedVisible(platform::WindowHandle root, const std::string& word,
                                        std::string& error) {
    const auto id = controlId(word);
    if (!id) {
        error = "no control named " + word;
        return platform::kNullWindow;
    }
    const platform::WindowHandle found = findVisible(root, *id);
    if (found == platform::kNullWindow)
        error = "no visible window with id " + word;
    return found;
}

void collectVisible(platform::WindowHandle root, std::uintptr_t id,
                    std::vector<platform::WindowHandle>& out) {
    if (root == platform::kNullWindow || !ui::isWindowVisible(root))
        return;
    if (ui::getDlgCtrlId(root) == id)
        out.push_back(root);
    for (platform::WindowHandle child : ui::getChildren(root))
        collectVisible(child, id, out);
}

void collectLabelTexts(platform::WindowHandle window, std::vector<std::u16string>& texts) {
    if (window == platform::kNullWindow || !ui::isWindowVisible(window))
        return;
    if (const auto* label =
            dynamic_cast<const pelorvant::ImageLabel*>(ui::WindowObject::fromHandle(window))) {
        std::u16string plain;
        const std::u16string& markup = label->markupText;
        for (std::size_t i = 0; i < markup.size(); ++i) {
            if (markup.compare(i, 2, u"<*") == 0) {
                if (const auto end = markup.find(u"*>", i + 2); end != std::u16string::npos) {
                    i = end + 1;
                    continue;
                }
            }
            plain += markup[i] == u'\r' ? u'\n' : markup[i];
        }
        texts.push_back(plain);
    }
    for (platform::WindowHandle child : ui::getChildren(window))
        collectLabelTexts(child, texts);
}

void collectChoiceTexts(platform::WindowHandle window, std::vector<std::u16string>& texts) {
    if (window == platform::kNullWindow || !ui::isWindowVisible(window))
        return;
    if (const auto* choice =
            dynamic_cast<const pelorvant::cChoiceDropList*>(ui::WindowObject::fromHandle(window)))
        texts.insert(texts.end(), choice->items.begin(), choice->items.end());
    for (platform::WindowHandle child : ui::getChildren(window))
        collectChoiceTexts(child, texts);
}

}  // namespace uidrive
