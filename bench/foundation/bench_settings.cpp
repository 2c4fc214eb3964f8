// Cost of the one-call settings access the wizard makes at start-up and when the user picks
// folders, on a hive of realistic size, and of the UTF-8/UTF-16 conversions under it.

#include "foundation/TavoSettings.h"
#include "foundation/UnicodeConversion.h"
#include "platform/settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

namespace {

// A scratch hive with a few hundred values spread over components, like an installed suite.
class ScratchHives {
public:
    ScratchHives()
    {
        qputenv("TAVO_USER_SETTINGS", (dir_.path() + "/user.reg").toUtf8());
        qputenv("TAVO_MACHINE_SETTINGS", (dir_.path() + "/machine.reg").toUtf8());
        for (int c = 0; c < 20; ++c) {
            const std::string component = "Component" + std::to_string(c);
            for (int v = 0; v < 20; ++v)
                TavoSettings::setStringA(component, "Value" + std::to_string(v), "/some/folder/of/moderate/length");
        }
        TavoSettings::setUInt32A("Ferrio", "WizardTracing", 0);
        TavoSettings::setInstallStringA("Ferrio", "Locale", "en_US");
    }

private:
    QTemporaryDir dir_;
};

ScratchHives &hives()
{
    static ScratchHives instance;
    return instance;
}

void BM_GetUInt32(benchmark::State &state)
{
    hives();
    uint32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TavoSettings::getUInt32A("Ferrio", "WizardTracing", value));
}
BENCHMARK(BM_GetUInt32);

void BM_GetInstallStringFallingThrough(benchmark::State &state)
{
    hives();
    std::string value;
    for (auto _ : state)
        benchmark::DoNotOptimize(TavoSettings::getInstallStringA("Ferrio", "Locale", value));
}
BENCHMARK(BM_GetInstallStringFallingThrough);

// Each write replaces the hive file durably (fsync), so this is bounded by the disk.
void BM_SetString(benchmark::State &state)
{
    hives();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(TavoSettings::setStringA("Ferrio", "LastBrwosedDir", "/home/u/" + std::to_string(i++)));
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_ToWide(benchmark::State &state)
{
    const std::string text(static_cast<size_t>(state.range(0)), 'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(tvds::toWide(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToWide)->Arg(64)->Arg(4096);

void BM_ToUtf8(benchmark::State &state)
{
    const std::u16string text(static_cast<size_t>(state.range(0)), u'\u00e9');
    for (auto _ : state)
        benchmark::DoNotOptimize(tvds::toUtf8(text));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ToUtf8)->Arg(64)->Arg(4096);

}  // namespace

// Parses the whole file text on each iteration; n is the benchmark's argument.
static void parseRepeatedly(benchmark::State &state, const std::string &text)
{
    for (auto _ : state) {
        tvreg::detail::Node root;
        int line = 0;
        std::string error;
        benchmark::DoNotOptimize(tvreg::detail::parse(text, root, line, error));
    }
    state.SetComplexityN(state.range(0));
}

// Loading one key that holds many values: grows with the number of values, not its square.
void BM_ParseWideKey(benchmark::State &state)
{
    std::string text = "TavoSettings 1\nkey \"SOFTWARE\" \"Tavo\" \"Wide\"\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "value \"Value" + std::to_string(i) + "\" dword num:1\n";
    text += "end\n";
    parseRepeatedly(state, text);
}
BENCHMARK(BM_ParseWideKey)->RangeMultiplier(4)->Range(625, 40000)->Complexity();

// Loading a hive of many sibling keys, in no particular order, each with one value: 300,000 of
// them load in a fraction of a second, growing with n log n, not n squared.
void BM_ParseManyKeys(benchmark::State &state)
{
    std::string text = "TavoSettings 1\n";
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Spread over the name space, so keys don't arrive in name order.
        const uint64_t spread = (static_cast<uint64_t>(i) * 2654435761u) % 1000000007u;
        text += "key \"SOFTWARE\" \"Tavo\" \"Key" + std::to_string(spread) + "\"\nvalue \"V\" dword num:1\n";
    }
    text += "end\n";
    parseRepeatedly(state, text);
}
BENCHMARK(BM_ParseManyKeys)->RangeMultiplier(8)->Range(4096, 300000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
