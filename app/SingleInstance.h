#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One wizard per user: the first launch listens on a per-user socket, later launches hand it
// their arguments and leave.
class SingleInstance {
public:
    // What the running wizard did with the arguments of a later launch.
    enum class Answer : char {
        NotServed = 0,  // no wizard took them: the launch may start its own
        Delivered = 1,  // a wizard has them
        Refused = 2,    // a wizard runs but the arguments are not a transfer request
    };
    using Handler = std::function<Answer(const std::vector<std::string> &arguments)>;

    enum class Forward {
        Delivered,
        Refused,
        NoWizard,    // nobody listens (or the one that did ended without a controller)
        NoAnswer,    // a wizard holds the socket but did not answer
    };

    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Sends the arguments to a running wizard.
    Forward forward(const std::vector<std::string> &arguments);
    enum class Listen {
        Listening,
        OwnedElsewhere,  // another wizard still owns the socket
        Failed,          // the socket can't be set up: failure() says why
    };
    // Becomes the running wizard: each later launch's arguments reach the handler on a
    // thread of its own.
    Listen listen(Handler handler);
    const std::string &failure() const { return failure_; }
    void stop();

    static std::string socketFolder();

private:
    Forward forwardOnce(const std::vector<std::string> &arguments, bool &notServed);
    void serve();
    void serveClient(int fd);
    bool becomeOwner();
    Listen fail(const char *step, int error);

    std::string path_;
    std::string failure_;
    int startLockFd_ = -1;  // held from the first connect until we listen (or know we won't)
    int ownerFd_ = -1;      // held for as long as this process answers on the socket
    int listenFd_ = -1;
    Handler handler_;
    std::thread thread_;
    std::mutex clientsLock_;
    std::condition_variable clientsChanged_;
    int activeClients_ = 0;
    bool stopping_ = false;
};
