// The nine open modes against a key present per user, machine-wide, in both or in neither,
// run by a user who may write the machine hive and by one who may not.

#include "foundation/TavoSettings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The values are bit flags, so Both (3) is UserOnly | MachineOnly and a test such as `presence &
// UserOnly` holds for 1 and 3. They also index the name table in caseName, so the two must stay in
// step.
enum Presence { Neither = 0, UserOnly = 1, MachineOnly = 2, Both = 3 };

// The defaults describe a failed open: nothing read, nothing written. runMode returns them
// untouched when openKey refuses.
struct Outcome {
    bool opened = false;
    char read = '-';  // 'u' the per-user value, 'm' the machine value, '-' none
    bool wrote = false;
    char landed = '-';  // where the written value went
    bool operator==(const Outcome &o) const
    {
        return opened == o.opened && read == o.read && wrote == o.wrote && landed == o.landed;
    }
};

// Lets a failed EXPECT_EQ print the four fields by name rather than as raw bytes.
std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    return os << "{opened " << o.opened << ", read " << o.read << ", wrote " << o.wrote << ", landed " << o.landed
              << "}";
}

// What each mode must do.
Outcome expected(int mode, Presence presence, bool mayWriteMachine)
{
    // With Both, u and m are true, and the modes that look in both hives pick 'u', because the
    // per-user value hides the machine one.
    const bool u = presence & UserOnly, m = presence & MachineOnly;
    Outcome o;
    switch (mode) {
    case 1: o = {u, u ? 'u' : '-', u, u ? 'u' : '-'}; break;
    case 2: o = {u || m, u ? 'u' : m ? 'm' : '-', u, u ? 'u' : '-'}; break;
    // Needs the key and the right to write it: MachineOnly for an ordinary user gives {false, '-',
    // false, '-'}, although the key is there to be read.
    case 3: o = {m && mayWriteMachine, m && mayWriteMachine ? 'm' : '-', m && mayWriteMachine, m && mayWriteMachine ? 'm' : '-'}; break;
    case 4: o = {u, u ? 'u' : '-', false, '-'}; break;
    case 5: o = {u || m, u ? 'u' : m ? 'm' : '-', false, '-'}; break;
    case 6: o = {m, m ? 'm' : '-', false, '-'}; break;
    // Opens whatever is present, yet does not look at the machine hive: MachineOnly gives {true,
    // '-', true, 'u'}.
    case 7: o = {true, u ? 'u' : '-', true, 'u'}; break;
    // The machine defaults are read even by a user who may not write the machine hive.
    case 8: o = {true, u ? 'u' : m ? 'm' : '-', true, 'u'}; break;
    // The per-user key plays no part here. With UserOnly and a machine writer the open succeeds,
    // nothing is read and the write lands in 'm'.
    case 9: o = {mayWriteMachine, mayWriteMachine && m ? 'm' : '-', mayWriteMachine, mayWriteMachine ? 'm' : '-'}; break;
    }
    return o;
}

// Asks for the size alone, which is enough to tell whether the value exists. A missing key and a
// missing value both give false.
bool hiveHas(tvreg::Hive hive, const std::u16string &name)
{
    std::unique_ptr<tvreg::Key> key;
    uint32_t size = 0;
    return tvreg::Key::open(hive, u"SOFTWARE\\Tavo\\Modes\\K", tvreg::Access::Read, key) == tvreg::Status::Ok &&
           key->queryValue(name, nullptr, &size) == tvreg::Status::Ok;
}

// Reads V, which putText stored beforehand, then writes W, which no setup step stores. Whichever
// hive holds W afterwards is therefore where this write went.
Outcome runMode(int mode)
{
    Outcome o;
    tvtl::RefCountedPtr<tvds::ITavoSettings> node;
    o.opened = TavoSettings::openKey("Modes/K", mode, &node);
    if (!o.opened)
        return o;
    std::string text;
    // A '?' stands for text that neither hive was given. The expected table has no such letter, so
    // the comparison fails; '2' below does the same for a write that reached both hives.
    if (node->getString("V", text))
        o.read = text == "user" ? 'u' : text == "machine" ? 'm' : '?';
    o.wrote = node->setString("W", std::string("x"));
    const bool inUser = hiveHas(tvreg::Hive::User, u"W"), inMachine = hiveHas(tvreg::Hive::Machine, u"W");
    o.landed = inUser && inMachine ? '2' : inUser ? 'u' : inMachine ? 'm' : '-';
    return o;
}

// Runs runMode in a child process that may not write the machine hive: as root the child
// becomes nobody; otherwise the machine hive is made read-only.
Outcome runModeAsOrdinaryUser(int mode)
{
    // The child has its own copy of memory after the fork, so its outcome has to travel back
    // through a pipe.
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The groups must go before the user id: once setuid has given up root, the process may no
        // longer change them. Exit code 3 reports that a step failed.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const Outcome o = runMode(mode);
        const char record[4] = {o.opened ? '1' : '0', o.read, o.wrote ? '1' : '0', o.landed};
        // Leaving through _exit keeps the child from running the exit handlers and flushing the
        // buffered output it inherited from the test process.
        const bool ok = ::write(fds[1], record, 4) == 4;
        ::_exit(ok ? 0 : 4);
    }
    ::close(fds[1]);
    char record[4] = {};
    // The parent has closed its own write end by now, so a child that dies early produces end of
    // file here instead of a read that blocks for good.
    const bool got = ::read(fds[0], record, 4) == 4;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return {record[0] == '1', record[1], record[2] == '1', record[3]};
}

// Stores ASCII text as UTF-16LE by following each byte with a zero, then adds a two-byte
// terminator: "user" becomes 10 bytes.
void putText(tvreg::Hive hive, const char *text)
{
    std::unique_ptr<tvreg::Key> key;
    ASSERT_EQ(tvreg::Key::create(hive, u"SOFTWARE\\Tavo\\Modes\\K", key), tvreg::Status::Ok);
    std::vector<uint8_t> data;
    for (const char *p = text; *p; ++p)
        data.insert(data.end(), {static_cast<uint8_t>(*p), 0});
    data.insert(data.end(), {0, 0});
    ASSERT_EQ(key->setValue(u"V", tvreg::TypeString, data.data(), data.size()), tvreg::Status::Ok);
}

struct ModeCase {
    int mode;
    Presence presence;
    bool mayWriteMachine;
};

// Points both hives at files in a fresh folder through the two environment variables, so that
// cases do not see each other's keys.
class TavoSettingsModes : public ::testing::TestWithParam<ModeCase> {
protected:
    // The hives live in a folder everyone may enter, so that a child running as nobody reaches
    // them; the user hive's folder belongs to whoever runs the child.
    void SetUp() override
    {
        root_ = QDir::tempPath() + "/tavo-modes-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and root_ is
        // then read back from it.
        QByteArray name = root_.toUtf8();
        ASSERT_TRUE(::mkdtemp(name.data()));
        root_ = QString::fromUtf8(name);
        ::chmod(name.constData(), 0755);
        ASSERT_TRUE(QDir().mkpath(root_ + "/user") && QDir().mkpath(root_ + "/machine"));
        // Only when the tests run as root does the child change user, and only root may give the
        // folder away.
        if (!GetParam().mayWriteMachine && ::geteuid() == 0) {
            ASSERT_EQ(::chown((root_ + "/user").toUtf8().constData(), 65534, 65534), 0);
        }
        oldUser_ = qgetenv("TAVO_USER_SETTINGS");
        oldMachine_ = qgetenv("TAVO_MACHINE_SETTINGS");
        qputenv("TAVO_USER_SETTINGS", (root_ + "/user/settings.reg").toUtf8());
        qputenv("TAVO_MACHINE_SETTINGS", (root_ + "/machine/settings.reg").toUtf8());
    }
    // Gives the machine folder its write bit back first, since entries cannot be removed from a
    // folder that is read-only to its owner.
    void TearDown() override
    {
        ::chmod((root_ + "/machine").toUtf8().constData(), 0755);
        QDir(root_).removeRecursively();
        qputenv("TAVO_USER_SETTINGS", oldUser_);
        qputenv("TAVO_MACHINE_SETTINGS", oldMachine_);
    }

    QString root_;
    QByteArray oldUser_, oldMachine_;
};

TEST_P(TavoSettingsModes, OpenReadAndWrite)
{
    const ModeCase c = GetParam();
    if (c.presence & UserOnly)
        putText(tvreg::Hive::User, "user");
    if (c.presence & MachineOnly)
        putText(tvreg::Hive::Machine, "machine");
    // putText ran as root, so the files it made belong to root. They are handed over, hidden ones
    // included, or the child could not write its own hive.
    if (::geteuid() == 0 && !c.mayWriteMachine) {
        for (const QString &file : QDir(root_ + "/user").entryList(QDir::Files | QDir::Hidden))
            ASSERT_EQ(::chown((root_ + "/user/" + file).toUtf8().constData(), 65534, 65534), 0);
    }

    Outcome got;
    if (c.mayWriteMachine) {
        got = runMode(c.mode);
    } else {
        // Both the file and its folder lose the write bit, which rules out rewriting the file as
        // well as creating or replacing it.
        if (::geteuid() != 0) {
            ::chmod((root_ + "/machine/settings.reg").toUtf8().constData(), 0444);
            ::chmod((root_ + "/machine").toUtf8().constData(), 0555);
        }
        got = runModeAsOrdinaryUser(c.mode);
    }
    EXPECT_EQ(got, expected(c.mode, c.presence, c.mayWriteMachine));
}

// Two rights times nine modes times four presences gives 72 cases.
std::vector<ModeCase> allCases()
{
    std::vector<ModeCase> cases;
    for (bool mayWrite : {true, false})
        for (int mode = 1; mode <= 9; ++mode)
            for (Presence p : {Neither, UserOnly, MachineOnly, Both})
                cases.push_back({mode, p, mayWrite});
    return cases;
}

// Builds names such as Mode2_Both_OrdinaryUser; gtest needs them unique and free of spaces and
// punctuation.
std::string caseName(const ::testing::TestParamInfo<ModeCase> &info)
{
    static const char *presence[] = {"Neither", "UserOnly", "MachineOnly", "Both"};
    return "Mode" + std::to_string(info.param.mode) + "_" + presence[info.param.presence] +
           (info.param.mayWriteMachine ? "_MachineWriter" : "_OrdinaryUser");
}

INSTANTIATE_TEST_SUITE_P(Table, TavoSettingsModes, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
