#include "platform/services/http/LoopbackHttpServer.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform::services {

namespace {

// The bytes of the file a request path names below a served folder: nothing for a path
// outside the prefix, one that climbs out of the folder, or no regular file.
std::optional<std::string> folderFile(const std::string& prefix, const std::string& folder,
                                      const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::string rest = path.substr(prefix.size());
    if (rest.empty() || rest.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / rest;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        LoopbackRoute route;
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            // A served folder's file comes first, as from a static server in front.
            for (const auto& [prefix, folder] : folders_) {
                if (auto bytes = folderFile(prefix, folder, request.path)) {
                    response.status = 200;
                    response.set_content(*bytes, "application/octet-stream");
                    return;
                }
            }
            auto it = routes_.find(request.path);
            if (it == routes_.end()) {
                it = routes_.find("*");
            }
            if (it == routes_.end()) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            route = it->second;
        }
        response.status = route.status;
        if (!route.redirectTo.empty()) {
            response.set_header("Location", route.redirectTo);
        }
        auto body = std::make_shared<std::string>(std::move(route.body));
        if (route.slowChunk > 0) {
            const std::size_t chunk = route.slowChunk;
            const auto pause = route.slowPause;
            response.set_content_provider(
                body->size(), route.contentType,
                [this, body, chunk, pause](std::size_t offset, std::size_t length,
                                           httplib::DataSink& sink) {
                    if (stopping_) {
                        return false;
                    }
                    const std::size_t n = std::min(chunk, length);
                    if (!sink.write(body->data() + offset, n)) {
                        return false;
                    }
                    slowSent_ += n;
                    // In slices, so a server that goes stops a long pause at once.
                    const auto until = std::chrono::steady_clock::now() + pause;
                    while (!stopping_ && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return !stopping_;
                });
        } else if (route.cutAfter < body->size()) {
            const std::size_t cut = route.cutAfter;
            response.set_content_provider(
                body->size(), route.contentType,
                [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= cut) {
                        return false;  // closes the connection mid-body
                    }
                    sink.write(body->data() + offset, cut - offset);
                    return true;
                });
        } else if (!route.announceLength) {
            response.set_chunked_content_provider(
                route.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset < body->size()) {
                        sink.write(body->data() + offset, body->size() - offset);
                    } else {
                        sink.done();
                    }
                    return true;
                });
        } else {
            response.set_content(*body, route.contentType);
        }
    });
    // The socket listens from here on; requests wait in its queue until the thread accepts them.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a loop that is running, so the destructor waits for it to start.
    while (port_ > 0 && !server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackHttpServer::setRoute(const std::string& path, LoopbackRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

void LoopbackHttpServer::serveFolder(const std::string& prefix, const std::string& folder) {
    // Kept under the lock with the routes: the server's thread reads them on every request,
    // and a folder may be served while it runs.
    std::lock_guard lock(mutex_);
    folders_.emplace_back(prefix, folder);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

}  // namespace platform::services
