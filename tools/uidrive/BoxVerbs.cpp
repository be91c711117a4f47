// The verbs on message boxes: the answers queued for the boxes to come, and what the boxes
// shown since the previous check said.
#include "tools/uidrive/Drive.h"
#include "tools/uidrive/KeyNames.h"
#include "tools/uidrive/VerbFamilies.h"

#include "platform/draw/Utf.h"
#include "platform/shell/ShellMessages.h"

namespace uidrive {

using platform::draw::toUtf8;

namespace {

std::string answer(Drive& d, const Step& s) {
    const std::map<std::string, int> answers = {{"yes", static_cast<int>(platform::shell::IDYES)},
                                                {"no", static_cast<int>(platform::shell::IDNO)},
                                                {"ok", static_cast<int>(platform::shell::IDOK)}};
    const auto it = answers.find(s[1]);
    if (it == answers.end())
        return "answer yes, no or ok";
    d.answers.push_back(it->second);
    return {};
}

std::string answerKeys(Drive& d, const Step& s) {
    // KEY... and FILE.png: the keys pressed while the next box is open, and the shots taken of
    // it between them.
    std::vector<BoxKeys::Press> presses;
    for (std::size_t i = 1; i < s.words.size(); ++i) {
        if (s[i].ends_with(".png")) {
            presses.push_back({0, s[i]});
            continue;
        }
        const auto it = keyNames().find(s[i]);
        if (it == keyNames().end())
            return "unknown key " + s[i];
        presses.push_back({it->second, {}});
    }
    d.boxKeys.queue(std::move(presses));
    d.answers.push_back(kAnswerByKeys);
    return {};
}

std::string expectBox(Drive& d, const Step& s) {
    // Each expectation looks at the boxes shown since the previous one.
    const std::u16string last = d.boxes.empty() ? std::u16string() : d.boxes.back();
    d.boxes.clear();
    if (last.find(platform::draw::fromUtf8(s[1])) == std::u16string::npos)
        return "the last message box was \"" + toUtf8(last) + "\"";
    return {};
}

std::string expectNoBox(Drive& d, const Step&) {
    if (d.boxes.empty())
        return {};
    const std::u16string last = d.boxes.back();
    d.boxes.clear();
    return "a message box was shown: \"" + toUtf8(last) + "\"";
}

std::string expectBoxTitle(Drive& d, const Step& s) {
    if (d.lastBoxTitle != platform::draw::fromUtf8(s[1]))
        return "the last message box's title was \"" + toUtf8(d.lastBoxTitle) + "\"";
    return {};
}

constexpr auto kAlone = Program::NotNeeded;
constexpr auto kRuns = Program::Needed;

constexpr Verb kVerbs[] = {
    {"answer", "yes|no|ok", 1, 1, kAlone, answer,
     "answers the next message box (queued; an unanswered box fails the step)"},
    {"answer-keys", "KEY… [FILE.png]…", 1, kAnyNumber, kAlone, answerKeys,
     "the next message box (queued with the answers of `answer`) is shown on the screen and "
     "answered by these keys (names as for `key`), pressed while it is open; FILE.png takes a shot "
     "of the open box (into `--shots`) at that point. Fails when a menu opened over the box, a key "
     "came after the box had gone, or the keys left it open"},
    {"expect-box", "\"…\"", 1, 1, kRuns, expectBox,
     "the last message box since the previous check held the text"},
    {"expect-no-box", "", 0, 0, kRuns, expectNoBox,
     "no message box was shown since the previous check"},
    {"expect-box-title", "\"…\"", 1, 1, kRuns, expectBoxTitle,
     "the title bar of the last message box shown reads exactly the text"},
};

}  // namespace

VerbFamily boxVerbs() {
    return {"Message boxes", kVerbs};
}

}  // namespace uidrive
