#pragma once
// The children of a process as /proc shows them now, with their state: for tests that check
// that every program a process starts has its end collected (a defunct child shows 'Z').
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace trasa::testing {

struct ProcessChild {
    pid_t pid = 0;
    char state = 0;  // 'Z' once it has ended and nobody collected its end
};

inline std::vector<ProcessChild> childrenOf(pid_t parent) {
    std::vector<ProcessChild> children;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(it->path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...: the name may hold spaces and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        ProcessChild child{static_cast<pid_t>(std::stoi(name)), 0};
        pid_t ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &child.state, &ppid) == 2 &&
            ppid == parent)
            children.push_back(child);
    }
    return children;
}

}  // namespace trasa::testing
