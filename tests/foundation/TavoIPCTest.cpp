/*
 * Checks a channel that carries short notices between subscribers over local sockets, from the
 * byte layout of one notice up to delivery between processes and users. Most tests open channels
 * in a sandboxed folder, subscribe recorders by topic prefix, send, and compare the count the send
 * reports with what the recorders hold; these are read as soon as the send returns, so a counted
 * notice must already have been delivered. Raw socket helpers stand in for peers that send broken
 * frames, stay silent or belong to another user. For the two-process test the binary starts itself
 * again, and an environment variable turns that copy into a peer before any test runs.
 */
#include "foundation/TavoIPC.h"
#include "platform/ipc/ChannelSocket.h"
#include "platform/ipc/NoticeBlock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using tvtl::RefCountedPtr;

namespace {

struct Received {
    std::string sender;
    std::string topic;
    std::vector<uint8_t> data;
    // Tells a null data pointer from an empty buffer, which the vector alone can't show because it
    // is empty in both cases.
    bool nullData = false;
};

// Keeps a copy of each notice it is called with. Callbacks run on a channel's thread while the
// test reads from its own, so the list is touched only under the mutex.
class Recorder : public tvtl::RefCountedObject<tvds::ITavoIPCCallback> {
public:
    void OnMessage(const char *sender, const char *topic, uint32_t length, const void *data) override
    {
        Received r{sender, topic, {}, data == nullptr};
        if (data)
            r.data.assign(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + length);
        std::lock_guard<std::mutex> locker(mutex_);
        received_.push_back(std::move(r));
    }
    std::vector<Received> received()
    {
        // Returns a copy, so a caller can index the result without the lock while further notices
        // arrive. Each call copies anew, and references into one result don't outlive it.
        std::lock_guard<std::mutex> locker(mutex_);
        return received_;
    }
    size_t count() { return received().size(); }

private:
    std::mutex mutex_;
    std::vector<Received> received_;
};

RefCountedPtr<tvds::ITavoIPC> makeChannel()
{
    RefCountedPtr<tvds::ITavoIPC> channel;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and can't be
    // used in a function that returns one. After a failure the caller still gets the pointer,
    // which may be null.
    EXPECT_TRUE(TavoIPC::create(&channel));
    return channel;
}

RefCountedPtr<Recorder> subscribe(tvds::ITavoIPC *channel, const char *prefix)
{
    RefCountedPtr<Recorder> recorder(new Recorder);
    // Passes true for append, so several recorders can sit on one channel, even under the same
    // prefix, without pushing each other out.
    EXPECT_TRUE(channel->Subscribe(prefix, recorder, true));
    return recorder;
}

std::string ipcFolder() { return tavoipc::channelFolder(); }

int socketFilesIn(const std::string &folder)
{
    // Qt treats sockets as system entries, so QDir::Files alone would not list them.
    return static_cast<int>(QDir(QString::fromStdString(folder)).entryList({"*.sock"}, QDir::System).size());
}

// A raw connection to a channel's socket, for frames no channel would send.
int connectTo(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short, so the path stays terminated.
    // On Linux that leaves 107 bytes for the path; a longer one would be cut and name another
    // socket.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Returns the path only when the folder holds exactly one socket. With none or several the result
// is empty, so a test can't talk to the wrong channel by accident; callers check for that before
// connecting.
std::string onlySocket(const std::string &folder)
{
    const QStringList names = QDir(QString::fromStdString(folder)).entryList({"*.sock"}, QDir::System);
    return names.size() == 1 ? folder + "/" + names.first().toStdString() : std::string();
}

// Writes raw bytes and reads the answer: the count, or -1 when the channel closed without one.
int32_t rawExchange(const std::string &path, const std::vector<uint8_t> &bytes)
{
    // A failed connection gives -2, apart from the -1 that stands for a connection that brought no
    // full answer.
    const int fd = connectTo(path);
    if (fd < 0)
        return -2;
    // Limits each read to three seconds, so a channel that neither answers nor closes ends as -1
    // instead of hanging the test.
    timeval timeout{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    // The channel may close as soon as it sees a bad header, while bytes are still being written.
    // MSG_NOSIGNAL turns that into an error return; otherwise SIGPIPE would end the whole test
    // binary.
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Ends the sending side but keeps the receiving side open. The channel then sees the end of a
    // truncated frame at once rather than waiting for the bytes that are missing.
    shutdown(fd, SHUT_WR);
    uint8_t reply[4];
    size_t got = 0;
    // A stream socket may hand over the four bytes in pieces, so reading goes on until all have
    // come or the connection ends or times out.
    while (got < sizeof(reply)) {
        const ssize_t n = recv(fd, reply + got, sizeof(reply) - got, 0);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    return got == sizeof(reply) ? static_cast<int32_t>(tavoipc::getLE32(reply)) : -1;
}

// Builds an eight-byte header, tag then size, both little-endian, followed by the block. The size
// is the caller's and isn't checked against the block, so a test can announce a length that is not
// true.
std::vector<uint8_t> frameOf(uint32_t tag, uint32_t size, const std::vector<uint8_t> &block)
{
    std::vector<uint8_t> frame(8 + block.size());
    tavoipc::putLE32(frame.data(), tag);
    tavoipc::putLE32(frame.data() + 4, size);
    std::copy(block.begin(), block.end(), frame.begin() + 8);
    return frame;
}

// An encoded notice with three data bytes: 528 fixed bytes plus 3 make the 531 that the frame
// tests announce. The default topic starts with D, so it matches their recorders subscribed under
// that letter.
std::vector<uint8_t> goodBlock(const char *topic = "Device/Create")
{
    std::vector<uint8_t> block;
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_TRUE(tavoipc::encodeNotice("Ferrio", topic, 3, data, block));
    return block;
}

// The test binary runs itself as a second process: TAVO_IPC_PEER=listen subscribes under
// "Device/", says "ready", and when its input closes prints how many notices it got;
// TAVO_IPC_PEER=send sends one "Device/Remove" and prints the count.
int runPeer(const char *mode)
{
    RefCountedPtr<tvds::ITavoIPC> channel;
    if (!TavoIPC::create(&channel))
        return 2;
    std::string out;
    if (std::strcmp(mode, "listen") == 0) {
        RefCountedPtr<Recorder> recorder(new Recorder);
        channel->Subscribe("Device/", recorder, true);
        // Written only after Subscribe has returned, since the parent sends as soon as it reads
        // this line and expects the listener to be counted.
        const char ready[] = "ready\n";
        if (write(1, ready, sizeof(ready) - 1) < 0)
            return 3;
        char byte;
        // Blocks until the parent closes the pipe, keeping the channel and its recorder alive
        // meanwhile. The count is taken after that, when the parent has finished sending.
        while (read(0, &byte, 1) > 0) {
        }
        out = std::to_string(recorder->count()) + "\n";
    } else {
        const uint32_t payload[3] = {1, 7, 0};
        int32_t count = -1;
        channel->Send("Peer", "Device/Remove", sizeof(payload), payload, &count);
        out = std::to_string(count) + "\n";
    }
    return write(1, out.data(), out.size()) < 0 ? 3 : 0;
}

// Runs while globals are being initialised, before main, so a peer process never starts gtest.
// That also means runPeer can't count on globals initialised later. _exit ends the peer without
// running exit handlers or destructors of globals; nothing is lost, because the output goes
// straight to the descriptor with write.
[[maybe_unused]] const int peerMode = [] {
    if (const char *mode = std::getenv("TAVO_IPC_PEER")) {
        const int code = runPeer(mode);
        _exit(code);
    }
    return 0;
}();

QProcess *startPeer(const char *mode, QObject *parent)
{
    auto *process = new QProcess(parent);
    // Copies the environment as it is at this moment, including an XDG_RUNTIME_DIR set by the
    // test, so the peer looks for channels in the same folder. The peer variable goes only into
    // the copy; setting it in this process is not needed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVO_IPC_PEER", mode);
    process->setProcessEnvironment(env);
    process->start(QFileInfo("/proc/self/exe").canonicalFilePath(), {});
    return process;
}

// gtest builds a new fixture for each test, so each one gets its own sandbox, in place before the
// test body opens a channel. Tests that count sockets depend on finding none left by another test.
class TavoIPCTest : public ::testing::Test {
protected:
    testsupport::Sandbox sandbox;
};

}  // namespace

// --- the block ---

namespace {

struct NameCase {
    size_t senderBytes;
    size_t topicBytes;
    bool accepted;
};

// Adds only the parameter interface, since TavoIPCTest already derives from Test; TestWithParam
// would bring in a second Test base.
class NoticeNames : public TavoIPCTest, public ::testing::WithParamInterface<NameCase> {};

}  // namespace

TEST_P(NoticeNames, LimitsOfSenderAndTopic)
{
    const NameCase c = GetParam();
    auto channel = makeChannel();
    const std::string sender(c.senderBytes, 's');
    // Starts with T so that the topic matches the recorder's prefix. The zero case is handled
    // apart because 0 - 1 would wrap to the largest size_t and the string constructor would throw.
    const std::string topic = c.topicBytes ? "T" + std::string(c.topicBytes - 1, 't') : std::string();
    auto recorder = subscribe(channel, "T");
    // Starts at -1 so that the 0 expected after a refusal proves that Send wrote the count even
    // though it returned false.
    int32_t count = -1;
    EXPECT_EQ(channel->Send(sender.c_str(), topic.c_str(), 0, nullptr, &count), c.accepted);
    EXPECT_EQ(count, c.accepted ? 1 : 0);
    ASSERT_EQ(recorder->count(), c.accepted ? 1u : 0u);
    if (c.accepted) {
        EXPECT_EQ(recorder->received()[0].sender, sender);
        EXPECT_EQ(recorder->received()[0].topic, topic);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoticeNames,
                         ::testing::Values(NameCase{1, 1, true}, NameCase{256, 256, true}, NameCase{257, 5, false},
                                           NameCase{5, 257, false}, NameCase{0, 5, false}, NameCase{5, 0, false}));

TEST(NoticeBlock, LayoutOfAnEncodedNotice)
{
    std::vector<uint8_t> block;
    const uint8_t data[2] = {0xAB, 0xCD};
    ASSERT_TRUE(tavoipc::encodeNotice("Ferrio", "Device/Create", 2, data, block));
    // 260 bytes of sender, 260 of topic, 4 of length, 2 of data and 4 closing zero bytes make 530.
    // The topic therefore starts at 260, the length at 520 and the data at 524.
    ASSERT_EQ(block.size(), 530u);
    EXPECT_EQ(std::memcmp(block.data(), "Ferrio\0", 7), 0);
    EXPECT_EQ(std::memcmp(block.data() + 260, "Device/Create\0", 14), 0);
    EXPECT_EQ(tavoipc::getLE32(block.data() + 520), 2u);
    EXPECT_EQ(block[524], 0xAB);
    EXPECT_EQ(block[525], 0xCD);
    // Samples the padding: the bytes after each name's terminator (7 and 274), the last byte of
    // each name field (259 and 519), and the four bytes after the data.
    for (size_t i : {7u, 259u, 274u, 519u, 526u, 527u, 528u, 529u})
        EXPECT_EQ(block[i], 0) << i;
}

TEST(NoticeBlock, RefusesWhatItCannotCarry)
{
    // Holds a marker byte, so the final comparison shows that a refused notice leaves the caller's
    // buffer as it was.
    std::vector<uint8_t> block{9};
    EXPECT_FALSE(tavoipc::encodeNotice("a", "b", 4, nullptr, block));
    // Only two bytes stand behind the pointer, so the length has to be refused before any data is
    // read.
    EXPECT_FALSE(tavoipc::encodeNotice("a", "b", tavoipc::kMaxDataBytes + 1, "x", block));
    // The explicit length of 3 keeps the embedded NUL in the view; built from the pointer alone it
    // would end after the first letter and be accepted as a valid name.
    EXPECT_FALSE(tavoipc::encodeNotice(std::string_view("a\0b", 3), "b", 0, nullptr, block));
    EXPECT_EQ(block, std::vector<uint8_t>{9});
}

namespace {

struct Damage {
    const char *name;
    std::function<void(std::vector<uint8_t> &)> apply;
};

class DamagedBlock : public ::testing::TestWithParam<Damage> {};

}  // namespace

// Each damaged block is decoded from a buffer of exactly its size, so a read past it trips ASan.
TEST_P(DamagedBlock, IsRefusedWithoutReadingPastIt)
{
    std::vector<uint8_t> block = goodBlock();
    GetParam().apply(block);
    // Shrinking a vector keeps its old allocation, so a read past the shortened block could still
    // land in memory the vector owns. The copy has no such slack.
    auto exact = std::make_unique<uint8_t[]>(block.size());
    std::memcpy(exact.get(), block.data(), block.size());
    tavoipc::Notice notice;
    EXPECT_FALSE(tavoipc::decodeNotice(exact.get(), block.size(), notice));
}

// The undamaged block has 531 bytes. Short leaves 527, one under the 528 of a notice without data.
// SenderOf257 still finds a terminator inside its 260-byte field, but the name is one over the
// limit of 256. LengthPastEnd claims 4 data bytes where 3 exist. HugeLength catches a sum done in
// 32 bits: 528 + 0xFFFFFFFF wraps to 527, which would seem to fit.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedBlock,
    ::testing::Values(
        Damage{"Short", [](std::vector<uint8_t> &b) { b.resize(527); }},
        Damage{"Empty", [](std::vector<uint8_t> &b) { b.clear(); }},
        Damage{"SenderWithoutNul", [](std::vector<uint8_t> &b) { std::memset(b.data(), 'x', 260); }},
        Damage{"SenderOf257", [](std::vector<uint8_t> &b) { std::memset(b.data(), 'x', 257); }},
        Damage{"TopicWithoutNul", [](std::vector<uint8_t> &b) { std::memset(b.data() + 260, 'x', 260); }},
        Damage{"EmptySender", [](std::vector<uint8_t> &b) { b[0] = 0; }},
        Damage{"EmptyTopic", [](std::vector<uint8_t> &b) { b[260] = 0; }},
        Damage{"LengthPastEnd", [](std::vector<uint8_t> &b) { tavoipc::putLE32(b.data() + 520, 4); }},
        Damage{"HugeLength", [](std::vector<uint8_t> &b) { tavoipc::putLE32(b.data() + 520, 0xFFFFFFFF); }}),
    [](const auto &info) { return std::string(info.param.name); });

// --- one process ---

TEST_F(TavoIPCTest, EmptyDataReachesSubscribersAsNull)
{
    auto channel = makeChannel();
    auto recorder = subscribe(channel, "Device/");
    int32_t count = -1;
    ASSERT_TRUE(channel->Send("Ferrio", "Device/Create", 0, nullptr, &count));
    EXPECT_EQ(count, 1);
    ASSERT_EQ(recorder->count(), 1u);
    EXPECT_TRUE(recorder->received()[0].nullData);
}

TEST_F(TavoIPCTest, PrefixesMatchByteWise)
{
    auto channel = makeChannel();
    auto device = subscribe(channel, "Device/");
    auto create = subscribe(channel, "Device/Create");
    auto lower = subscribe(channel, "device/");
    int32_t count = 0;
    const uint32_t payload[3] = {1, 10000, 1};
    ASSERT_TRUE(channel->Send("Ferrio", "Device/Create", sizeof(payload), payload, &count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(channel->Send("Ferrio", "Device/Change", sizeof(payload), payload, &count));
    EXPECT_EQ(count, 1);
    // This topic is shorter than the prefix Device/Create, so only the Device/ recorder takes it.
    // Over the three sends that recorder gets 3 notices and the longer prefix 1.
    ASSERT_TRUE(channel->Send("Ferrio", "Device/Chan", 0, nullptr, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(device->count(), 3u);
    EXPECT_EQ(create->count(), 1u);
    EXPECT_EQ(lower->count(), 0u);
    ASSERT_EQ(device->received()[0].data.size(), 12u);
    EXPECT_EQ(std::memcmp(device->received()[0].data.data(), payload, 12), 0);
}

TEST_F(TavoIPCTest, SubscribeWithoutAppendReplacesAndTwoPrefixesCallTwice)
{
    auto channel = makeChannel();
    auto first = subscribe(channel, "Device/");
    RefCountedPtr<Recorder> second(new Recorder);
    ASSERT_TRUE(channel->Subscribe("Device/", second, false));
    ASSERT_TRUE(channel->Subscribe("Dev", second, true));
    EXPECT_FALSE(channel->Subscribe("", second, true));
    EXPECT_FALSE(channel->Subscribe("Device/", nullptr, true));
    EXPECT_EQ(first->GetRefCount(), 1) << "the replaced subscriber was released";
    int32_t count = 0;
    ASSERT_TRUE(channel->Send("Ferrio", "Device/Remove", 0, nullptr, &count));
    // The count is of callbacks made, not of distinct subscribers: one recorder sits under both
    // Device/ and Dev, and the topic matches both.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(second->count(), 2u);
}

TEST_F(TavoIPCTest, WideFormsConvertAndRefuseLoneSurrogates)
{
    auto channel = makeChannel();
    auto recorder = subscribe(channel, "Gerät/");
    RefCountedPtr<Recorder> wide(new Recorder);
    ASSERT_TRUE(channel->Subscribe(u"Ger\u00e4t/", wide, true));
    // A high surrogate followed directly by the terminator has no UTF-8 form, so both the
    // subscription and the send that use it must be refused.
    const char16_t lone[] = {u'a', 0xD800, 0};
    EXPECT_FALSE(channel->Subscribe(lone, wide, true));
    int32_t count = 0;
    ASSERT_TRUE(channel->Send(u"Ferrio", u"Ger\u00e4t/\U0001F4FA", 0, nullptr, &count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(channel->Send(lone, u"Ger\u00e4t/x", 0, nullptr, &count));
    // The earlier send left 2 here, so 0 shows that a refused send resets the count.
    EXPECT_EQ(count, 0);
    ASSERT_EQ(recorder->count(), 1u);
    // The topic's last character is a surrogate pair in UTF-16 and must arrive as one four-byte
    // UTF-8 sequence, not as two three-byte ones.
    EXPECT_EQ(recorder->received()[0].topic, "Gerät/\xF0\x9F\x93\xBA");
}

TEST_F(TavoIPCTest, TwoChannelsInOneProcessBothAnswer)
{
    auto a = makeChannel();
    auto b = makeChannel();
    auto ra = subscribe(a, "Device/");
    auto rb = subscribe(b, "Device/");
    int32_t count = 0;
    ASSERT_TRUE(b->Send("Ferrio", "Device/Remove", 0, nullptr, &count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ra->count(), 1u);
    EXPECT_EQ(rb->count(), 1u);
}

TEST_F(TavoIPCTest, ChannelWithoutSubscribersAnswersZeroAndLeavesNoSocket)
{
    const std::string folder = ipcFolder();
    {
        auto channel = makeChannel();
        EXPECT_EQ(socketFilesIn(folder), 1);
        int32_t count = -1;
        EXPECT_TRUE(channel->Send("Ferrio", "Device/Create", 0, nullptr, &count));
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(socketFilesIn(folder), 0);
    // Qt keeps owner, user, group and other rights in one hex digit each, so the mask 0x7777
    // covers all four and the expected value is 0x7700. Any right for group or others would make
    // it differ.
    EXPECT_EQ(QFileInfo(QString::fromStdString(folder)).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser);
}

TEST_F(TavoIPCTest, SendsFromSeveralThreadsAllArrive)
{
    auto a = makeChannel();
    auto b = makeChannel();
    auto ra = subscribe(a, "T");
    auto rb = subscribe(b, "T");
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                int32_t count = 0;
                // A failed send adds nothing, so it shows up in the total. Six threads with ten
                // sends each make 60 notices, and two recorders per notice make 120; each recorder
                // alone must hold 60.
                if ((t % 2 ? a : b)->Send("Ferrio", "Topic", 4, &i, &count))
                    answered += count;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(answered, 120);
    EXPECT_EQ(ra->count(), 60u);
    EXPECT_EQ(rb->count(), 60u);
}

namespace {

// Sends a second notice from inside its callback, on the receiving channel's thread.
class Forwarder : public tvtl::RefCountedObject<tvds::ITavoIPCCallback> {
public:
    explicit Forwarder(tvds::ITavoIPC *through) : through_(through) {}
    void OnMessage(const char *, const char *, uint32_t, const void *) override
    {
        int32_t count = -1;
        through_->Send("Forwarder", "Forwarded", 0, nullptr, &count);
        counts.push_back(count);
    }
    std::vector<int32_t> counts;

private:
    // A plain pointer, because the channel holds a reference to its subscribers: a counted pointer
    // back to the channel it is subscribed on would keep both alive for good. The channel must
    // outlive the forwarder's last callback.
    tvds::ITavoIPC *through_;
};

}  // namespace

TEST_F(TavoIPCTest, SendingFromInsideACallbackDoesNotDeadlock)
{
    auto a = makeChannel();
    auto b = makeChannel();
    RefCountedPtr<Forwarder> viaOwn(new Forwarder(a));
    RefCountedPtr<Forwarder> viaOther(new Forwarder(a));
    ASSERT_TRUE(a->Subscribe("Start", viaOwn, true));
    ASSERT_TRUE(b->Subscribe("Start", viaOther, true));
    auto ra = subscribe(a, "Forwarded");
    auto rb = subscribe(b, "Forwarded");

    const auto started = std::chrono::steady_clock::now();
    int32_t count = 0;
    // Start reaches one forwarder on each channel, hence 2. Both then send through the first
    // channel, one from that channel's own thread and one from the other's, and each forwarded
    // notice finds two recorders. Both callbacks have been answered when this returns, so their
    // counts can be read without a lock.
    ASSERT_TRUE(b->Send("Ferrio", "Start", 0, nullptr, &count));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(count, 2);
    // Each forwarded notice reached both channels, though each channel's thread was busy in a
    // callback when the other one's notice came: a timed-out peer would have counted 0.
    EXPECT_EQ(viaOwn->counts, std::vector<int32_t>{2});
    EXPECT_EQ(viaOther->counts, std::vector<int32_t>{2});
    EXPECT_EQ(ra->count(), 2u);
    EXPECT_EQ(rb->count(), 2u);
    EXPECT_LT(took, 900ms) << "no peer was waited out";
}

// --- frames no channel would send ---

namespace {

struct BadFrame {
    const char *name;
    std::function<std::vector<uint8_t>()> make;
};

class MalformedFrame : public TavoIPCTest, public ::testing::WithParamInterface<BadFrame> {};

}  // namespace

TEST_P(MalformedFrame, ReachesNoSubscriberAndTheChannelGoesOn)
{
    auto channel = makeChannel();
    auto recorder = subscribe(channel, "D");
    const std::string path = onlySocket(ipcFolder());
    ASSERT_FALSE(path.empty());
    const int32_t answer = rawExchange(path, GetParam().make());
    EXPECT_LE(answer, 0) << "answered 0 or closed";
    EXPECT_EQ(recorder->count(), 0u);
    // A good frame on a new connection must still be answered with 1, which shows that the bad one
    // neither stopped the channel nor left it out of step.
    EXPECT_EQ(rawExchange(path, frameOf(tavoipc::kNoticeTag, 531, goodBlock())), 1);
    EXPECT_EQ(recorder->count(), 1u);
}

// The first five cases spoil the frame itself: SizeBelowHeader announces 100 bytes, less than the
// 528 of the smallest block, TruncatedBlock sends 292 of the 531 it announces, and HeaderOnlyHalf
// stops after 2 of the 8 header bytes. The last two have a correct header and size, so only
// decoding the block can refuse them.
INSTANTIATE_TEST_SUITE_P(
    Frames, MalformedFrame,
    ::testing::Values(
        BadFrame{"WrongTag", [] { return frameOf(0x43504954, 531, goodBlock()); }},
        BadFrame{"HugeSize", [] { return frameOf(tavoipc::kNoticeTag, 0xFFFFFFFF, goodBlock()); }},
        BadFrame{"SizeBelowHeader", [] { return frameOf(tavoipc::kNoticeTag, 100, goodBlock()); }},
        BadFrame{"TruncatedBlock",
                 [] {
                     auto frame = frameOf(tavoipc::kNoticeTag, 531, goodBlock());
                     frame.resize(300);
                     return frame;
                 }},
        BadFrame{"HeaderOnlyHalf", [] { return std::vector<uint8_t>{0x43, 0x50}; }},
        BadFrame{"LengthPastBlock",
                 [] {
                     auto block = goodBlock();
                     tavoipc::putLE32(block.data() + 520, 1000);
                     return frameOf(tavoipc::kNoticeTag, 531, block);
                 }},
        BadFrame{"SenderWithoutNul",
                 [] {
                     auto block = goodBlock();
                     std::memset(block.data(), 'A', 260);
                     return frameOf(tavoipc::kNoticeTag, 531, block);
                 }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TavoIPCTest, SilentPeerIsWaitedOutOnce)
{
    auto channel = makeChannel();
    auto recorder = subscribe(channel, "D");
    // A socket that listens but never accepts nor answers.
    const std::string silent = ipcFolder() + "/silent.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, silent.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    // With a backlog the kernel completes the connection by itself, so the sender connects and
    // then gets no answer. Without listen the connection would be refused at once and no wait
    // would be tested.
    ASSERT_EQ(listen(fd, 4), 0);

    const auto started = std::chrono::steady_clock::now();
    int32_t count = 0;
    EXPECT_TRUE(channel->Send("Ferrio", "Device/Create", 0, nullptr, &count));
    const auto took = std::chrono::steady_clock::now() - started;
    // The 1 comes from the sender's own channel: the silent peer adds nothing and doesn't make the
    // send fail.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(recorder->count(), 1u);
    EXPECT_LT(took, 5s);
    close(fd);
    unlink(silent.c_str());
}

TEST_F(TavoIPCTest, StaleSocketIsRemovedAndOtherFilesAreLeft)
{
    auto channel = makeChannel();
    const std::string folder = ipcFolder();
    const std::string stale = folder + "/gone.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, stale.c_str(), sizeof(address.sun_path) - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    // Closing a bound socket leaves its file behind, as a process that died would. A connection to
    // it is then refused.
    close(fd);
    // A regular file whose name fits the pattern. On Linux connecting to it is refused just like
    // the dead socket, so a refusal alone isn't enough reason to delete; the file's type has to
    // count as well.
    QFile plain(QString::fromStdString(folder + "/plain.sock"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    int32_t count = -1;
    EXPECT_TRUE(channel->Send("Ferrio", "Device/Create", 0, nullptr, &count));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(stale)));
    EXPECT_TRUE(plain.exists()) << "not a socket: not ours to remove";
    EXPECT_EQ(count, 0);
}

// --- other processes ---

// Also in a runtime folder whose socket paths are longer than a socket address holds.
TEST_F(TavoIPCTest, SecondProcessReceivesAndSends)
{
    // A single folder name of 120 characters is already more than the 107 bytes a Linux socket
    // path can have.
    const QString longFolder = sandbox.path() + "/" + QString(120, 'r');
    for (const QString &runtime : {sandbox.path() + "/runtime", longFolder}) {
        SCOPED_TRACE(runtime.size());
        QDir().mkpath(runtime);
        // Has to be set before the channel is made and the peers start, so that all of them meet
        // in this round's folder.
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        auto channel = makeChannel();
        ASSERT_TRUE(channel);
        auto recorder = subscribe(channel, "Device/");
        QObject parent;
        QProcess *listener = startPeer("listen", &parent);
        ASSERT_TRUE(listener->waitForStarted(10000));
        ASSERT_TRUE(listener->waitForReadyRead(20000));
        ASSERT_EQ(listener->readLine().trimmed(), "ready");

        int32_t count = 0;
        ASSERT_TRUE(channel->Send("Ferrio", "Device/Remove", 0, nullptr, &count));
        EXPECT_EQ(count, 2) << "this process and the listener";

        QProcess *sender = startPeer("send", &parent);
        ASSERT_TRUE(sender->waitForFinished(20000));
        EXPECT_EQ(sender->readAllStandardOutput().trimmed(), "2")
            << "this process and the listener; the sender has no subscriber";
        ASSERT_EQ(recorder->count(), 2u);
        // The order is certain: the first send had returned before the sending peer was started,
        // so its notice is the second one.
        EXPECT_EQ(recorder->received()[1].sender, "Peer");
        EXPECT_EQ(recorder->received()[1].data.size(), 12u);

        // The end of its input is what makes the listener print its count: one notice from this
        // process and one from the sending peer.
        listener->closeWriteChannel();
        ASSERT_TRUE(listener->waitForFinished(20000));
        EXPECT_EQ(listener->readAllStandardOutput().trimmed(), "2");
    }
}

namespace {

// Runs fn in a child process under another uid; its exit code.
int asOtherUser(const std::function<int()> &fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, since after giving up root the process may no longer change it.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace

TEST_F(TavoIPCTest, PeerOfAnotherUserIsRefusedBothWays)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    auto channel = makeChannel();
    auto recorder = subscribe(channel, "D");
    const std::string folder = ipcFolder();
    const std::string path = onlySocket(folder);
    // Open the way on purpose, as a misconfigured folder would.
    const std::string root = sandbox.path().toStdString();
    // Guards the loop below, which makes each folder from here up to the sandbox root writable for
    // everyone. Were the channel folder elsewhere, it would open directories that don't belong to
    // the test.
    ASSERT_EQ(folder.rfind(root, 0), 0u);
    for (std::string dir = folder; dir.size() >= root.size(); dir = dir.substr(0, dir.rfind('/')))
        chmod(dir.c_str(), 0777);
    chmod(path.c_str(), 0777);

    // A foreign sender: its frame reaches no subscriber.
    const std::vector<uint8_t> frame = frameOf(tavoipc::kNoticeTag, 531, goodBlock());
    // The child reports 1 only when the channel answered that a subscriber was reached. A failed
    // change of user exits with 90, so it can't pass for a refusal.
    EXPECT_EQ(asOtherUser([&] { return rawExchange(path, frame) == 1 ? 1 : 0; }), 0);
    EXPECT_EQ(recorder->count(), 0u);

    // A foreign listener that would answer 5: it isn't counted.
    const std::string foreign = folder + "/foreign.sock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, foreign.c_str(), sizeof(address.sun_path) - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0)
            _exit(91);
        chmod(foreign.c_str(), 0777);
        // Tells the parent that the socket is listening and open to others. Without this the send
        // could look through the folder before the socket is there, and the test would pass
        // without meeting the foreign peer.
        [[maybe_unused]] ssize_t w = write(ready[1], "r", 1);
        const int peer = accept(fd, nullptr, nullptr);
        uint8_t buffer[600];
        [[maybe_unused]] ssize_t r = read(peer, buffer, sizeof(buffer));
        // Five in little-endian, the form of a channel's answer. Were it counted, the sender would
        // report 6 instead of 1.
        uint8_t five[4] = {5, 0, 0, 0};
        [[maybe_unused]] ssize_t a = write(peer, five, 4);
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    int32_t count = 0;
    EXPECT_TRUE(channel->Send("Ferrio", "Device/Create", 0, nullptr, &count));
    EXPECT_EQ(count, 1) << "only our own channel";
    // A refused peer may still be waiting in accept or read, so it is killed rather than waited
    // for; waitpid then collects it whether it had exited or not.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}
