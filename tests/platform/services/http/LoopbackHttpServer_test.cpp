#include "platform/services/http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/services/http/HttpClient.h"
#include "tests/support/TempFolder.h"

namespace platform::services {
namespace {

class BodySink final : public HttpSink {
public:
    bool onHead(const HttpHead&) override { return true; }
    bool onBlock(std::string_view block) override {
        body.append(block);
        return true;
    }
    bool keepGoing() override { return true; }
    std::string body;
};

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

struct FolderCase {
    const char* name;
    const char* what;
    const char* path;  // as the client asks for it
    long status;
    const char* body;
};

class ServedFolder : public ::testing::TestWithParam<FolderCase> {};

// A folder served after the server started answers with its files before any route; nothing
// outside it is reached, and what it lacks falls to the routes.
TEST_P(ServedFolder, AnswersWithItsFilesBeforeTheRoutes) {
    const FolderCase& c = GetParam();
    trasa::testing::TempFolder root;
    std::filesystem::create_directory(root / "served");
    std::filesystem::create_directory(root / "served" / "podsložka");
    write(root / "served" / "Jihočeský kraj 26.jz", "jízdní řád");
    write(root / "served" / "shared.ini", "from the folder");
    write(root / "secret.txt", "outside");

    LoopbackHttpServer server;
    server.setRoute("/shared.ini", LoopbackRoute{.body = "from the route"});
    server.setRoute("*", LoopbackRoute{.status = 404, .body = "fallback"});
    server.serveFolder("/", (root / "served").string());

    BodySink sink;
    const HttpResult result = makeCurlHttpClient()->get({.url = server.url(c.path)}, sink);
    EXPECT_EQ(result.head.status, c.status) << c.what;
    EXPECT_EQ(sink.body, c.body) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServedFolder,
    ::testing::Values(FolderCase{"CzechName", "a file named with Czech letters",
                                 "/Jiho%C4%8Desk%C3%BD%20kraj%2026.jz", 200, "jízdní řád"},
                      FolderCase{"FileBeforeRoute", "the folder's file before a route of its path",
                                 "/shared.ini", 200, "from the folder"},
                      FolderCase{"MissingFile", "a missing file falls to the routes", "/missing.jz",
                                 404, "fallback"},
                      FolderCase{"ClimbingOut", "a path that climbs out finds nothing",
                                 "/%2E%2E/secret.txt", 404, "fallback"},
                      FolderCase{"Folder", "a folder is no file", "/podslo%C5%BEka", 404,
                                 "fallback"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::services
