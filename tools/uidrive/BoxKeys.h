#pragma once
// The step "answer-keys": the next message box is shown on the screen, as the program shows it,
// and answered by the keys a person presses while it is open (the arrows, Return, Back, the
// soft keys), with screenshots of the open box between them. What the keys did wrong is kept
// as a fault: a menu that opened over the box, a key that came after the box had gone, a box
// the keys left open (closed then, as Back would).
#include "platform/core/Types.h"
#include "platform/shell/MessageBox.h"
#include "platform/testkit/UiTestKit.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uidrive {

class BoxKeys {
public:
    // One press, or a screenshot (into the shots folder) while the box is open.
    struct Press {
        std::uint32_t key = 0;
        std::string shot;
    };

    BoxKeys(platform::testkit::UiTestKit& kit, std::filesystem::path shots)
        : kit_(kit), shots_(std::move(shots)) {}

    // Queues the presses for the next box that gets a keyed answer.
    void queue(std::vector<Press> presses) { queued_.push_back(std::move(presses)); }
    // Shows the box and presses the first queued presses while it waits; its answer.
    int answer(const platform::shell::MessageBoxRequest& request);
    // The first fault since the last call ("" for none), and forgets it.
    std::string takeFault();

private:
    platform::testkit::UiTestKit& kit_;
    std::filesystem::path shots_;
    std::deque<std::vector<Press>> queued_;
    std::shared_ptr<std::string> fault_ = std::make_shared<std::string>();
};

}  // namespace uidrive
