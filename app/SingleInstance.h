#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

// One wizard per user: the first launch listens on a per-user socket, later launches hand it
// their arguments and leave.
class SingleInstance {
public:
    using Handler = std::function<void(const std::vector<std::string> &arguments)>;

    SingleInstance();
    ~SingleInstance();

    // Sends the arguments to a running wizard; true when one took them.
    bool forward(const std::vector<std::string> &arguments);
    // Becomes the running wizard: each later launch's arguments reach the handler on a
    // thread of our own. False when the socket can't be set up.
    bool listen(Handler handler);
    void stop();

    static std::string socketFolder();

private:
    void serve();

    std::string path_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    Handler handler_;
    std::thread thread_;
};
