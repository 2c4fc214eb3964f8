// The engine against the ffmpeg command line: transcode throughput per profile with the same encoders and
// settings, for a progressive and an interlaced source (deinterlaced on both sides), and the analysis of
// 50 files against ffprobe. A transcode is timed the same way on both sides: a whole run of a program
// that starts, reads the source, converts it and ends (the engine's side is this program run again with
// --engine-run); the two alternate, and each side's median of the runs counts.

#include "platform/transcode/TavoTranscode.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

// posix_spawnp takes the environment as an argument, and POSIX leaves the declaration of environ
// to the program. Passing it on gives ffmpeg, ffprobe and the engine's child runs the same
// environment as this process.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both lengths have to match the -t values in sourceClip, since plan multiplies them by the frame
// rate to get a job's frame count: 25 frames/s over 20 s are 500 frames, over 10 s 250.
const double kClipSeconds = 20;
const double kInterlacedSeconds = 10;
// An odd number, so the median is the time of a real run and not the mean of two.
const int kTranscodeRuns = 5;

std::string binDir()
{
    // readlink doesn't terminate what it writes, so the string is built from the returned length.
    // On failure the current folder stands in.
    char path[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? fs::path(std::string(path, static_cast<size_t>(n))).parent_path().string() : ".";
}

std::string workDir()
{
    // canonical fails on a path that doesn't exist, so the folder is created first. It lies
    // outside the binary's own folder and is kept, so later runs find their clips there.
    const fs::path dir = fs::path(binDir()) / ".." / "bench-media" / "transcode";
    fs::create_directories(dir);
    return fs::canonical(dir).string();
}

// Runs a program with its output discarded; true when it exited with 0.
bool run(const std::vector<std::string> &args)
{
    // The pointers lead into the strings of args, which live until run returns. The cast is needed
    // because posix_spawnp takes char pointers without const; the closing nullptr marks the end of
    // the list.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // A name without a slash, such as ffmpeg, is looked up in PATH, while the engine's child is
    // given as a full path. Errors come back as the return value, not in errno.
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // waitpid is reached only when a child was started, so pid is valid there. A child ended by a
    // signal fails WIFEXITED and counts as a failure like a nonzero status.
    return err == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::u16string u16(const std::string &s)
{
    return std::u16string(s.begin(), s.end());  // the bench's paths are ASCII
}

// A 20-second 1080p clip as a camera or a download would bring it: H.264 High with AAC sound; and a
// 10-second 1080i25 one, top field first, as a broadcast recording brings it.
std::string makeClip(const std::string &name, const std::vector<std::string> &args)
{
    // A clip that is already there is used as it stands, whatever args say. After a change to the
    // arguments, the old file has to be deleted or the name changed for it to take effect.
    const std::string p = workDir() + "/" + name;
    if (!fs::exists(p)) {
        // The clip gets its final name only once ffmpeg has succeeded, so an interrupted encode is
        // never mistaken for a finished clip. The temporary name still ends in .mkv because ffmpeg
        // picks the container by the extension, and -y overwrites a leftover one.
        const std::string temp = p + ".part.mkv";
        std::vector<std::string> command = {"ffmpeg", "-nostdin", "-y"};
        command.insert(command.end(), args.begin(), args.end());
        command.push_back(temp);
        if (!run(command))
            std::abort();
        fs::rename(temp, p);
    }
    return p;
}

const std::string &sourceClip(bool interlaced)
{
    // Both statics are initialised on the first call, whichever clip is asked for, so one call
    // puts both files on disk.
    static const std::string progressive = makeClip(
        "source-1080p-20s.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000", "-t", "20", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt",
         "yuv420p", "-b:v", "8M", "-c:a", "aac", "-ac", "2"});
    // The test source runs at 50 frames/s; tinterlace takes the upper field of one frame and the
    // lower field of the next, which leaves 25 full-height frames/s. The ildct and ilme flags make
    // the encoder treat them as interlaced.
    static const std::string fields = makeClip(
        "source-1080i-10s.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=50", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000", "-t", "10", "-vf", "tinterlace=interleave_top,setfield=tff",
         "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-flags", "+ildct+ilme", "-b:v", "8M",
         "-c:a", "aac", "-ac", "2"});
    return interlaced ? fields : progressive;
}

bool initEngine()
{
    // The engine is readied once in a process, and a failure is kept too: later calls return false
    // without another try.
    static const bool ready = [] {
        tvtl::RefCountedPtr<tvt::IVaverozevAzividInfo> info;
        return InitVaverozevAzivid(u16(binDir() + "/TavoEngine").c_str(), nullptr, &info,
                                   u16(workDir() + "/quick-init.txt").c_str()) == tvt::SUCCESS;
    }();
    return ready;
}

// The job the wizard would run, and the command line that does the same.
struct Plan {
    // What one job needs: the engine's session with its source list, the matching ffmpeg
    // arguments, the file the engine writes and the number of frames that turns seconds into
    // frames/s.
    tvt::SourceMediaList sources;
    tvtl::RefCountedPtr<tvt::ITranscodeSession> session;
    std::vector<std::string> cli;
    std::string output;
    double frames = 0;
};

// The engine's calls return nonzero on failure, so each chain of || stops at the first that fails.
// A given source replaces the clip on the engine's side only; cli and frames are still built for
// sourceClip(interlaced), and the benchmark that passes a source reads neither.
bool plan(int32_t profile, bool interlaced, Plan *p, const std::string &source = {})
{
    tvtl::RefCountedPtr<tvt::ITranscodeSession> probe;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputSettings> settings;
    tvtl::RefCountedPtr<tvt::ITranscodeOutputProperties> properties;
    if (CreateTranscodeSession(&probe) ||
        probe->CreateMediaSource(u16(source.empty() ? sourceClip(interlaced) : source), nullptr, nullptr, nullptr,
                                 &p->sources) ||
        CreateDefaultTranscodeOutputSettings(profile, &settings) || CreateTranscodeSession(&p->session) ||
        p->session->AddSource(p->sources.front()))
        return false;
    const bool h264 = profile == tvt::DP_TavoPrimeHD;
    const uint32_t audioRate = h264 ? 160000 : 192000;
    // The full-size settings go to the session first, because the recommended bit rate, the
    // resolution and the frame rate are asked of the session's output properties. The answers are
    // then used for both sides.
    settings->SetResolution(1920, 1080);
    settings->SetTrackList({0});
    settings->SetKeyFrameInterval(250);
    settings->SetAudioBitRate(audioRate);
    if (p->session->SetOutputSettings(settings) || p->session->GetOutputProperties(&properties))
        return false;
    uint64_t kbps = 0;
    std::vector<int32_t> audio;
    uint32_t w = 0, h = 0;
    double fps = 0;
    properties->GetRecommendedBitRates(&kbps, &audio);
    properties->GetOutputResolution(&w, &h);
    properties->GetOutputFrameRate(&fps);
    // The recommendation counts in units of 1024: 4000 becomes 4,096,000 bit/s. The same number
    // goes to ffmpeg's -b:v, so both encoders aim at one rate.
    const uint64_t videoRate = kbps * 1024;
    settings->SetVideoBitRate(static_cast<uint32_t>(videoRate));
    settings->SetResolution(w, h);
    p->session->SetEncoderThreading(1);
    // The frame rate is that of the output. Deinterlacing gives one frame per frame, so the
    // interlaced clip needs no factor of two.
    p->frames = fps * (interlaced ? kInterlacedSeconds : kClipSeconds);
    p->output = workDir() + (h264 ? "/out.mkv" : "/out.tavo");

    std::vector<std::string> &c = p->cli;
    c = {"ffmpeg", "-nostdin", "-y", "-i", sourceClip(interlaced), "-map", "0:v:0", "-map", "0:a:0", "-fps_mode",
         "cfr"};
    // The engine deinterlaces with bwdif, one frame per frame, before it scales.
    std::string filters = interlaced ? "bwdif=mode=send_frame:parity=auto:deint=all" : "";
    // Scaling is added only when the engine's output isn't already 1920x1080, so ffmpeg isn't
    // charged for a step without effect. The comma goes in only behind bwdif: an interlaced source
    // brought to 1280x720 gives "bwdif=...,scale=1280:720:flags=bicubic".
    if (w != 1920 || h != 1080)
        filters += std::string(filters.empty() ? "" : ",") + "scale=" + std::to_string(w) + ":" + std::to_string(h) +
                   ":flags=bicubic";
    if (!filters.empty())
        c.insert(c.end(), {"-vf", filters});
    if (h264) {
        // The peak is twice the rate or the rate plus 1,000,000, whichever is larger, up to
        // 40,000,000. So 800,000 gives 1,800,000, 8,192,000 gives 16,384,000, and 24,576,000 would
        // give 49,152,000 but is held at 40,000,000. The buffer has the same size, one second at
        // the peak rate.
        const uint64_t maxRate = std::min<uint64_t>(std::max<uint64_t>(2 * videoRate, videoRate + 1000000), 40000000);
        c.insert(c.end(), {"-c:v", "libx264", "-preset", "faster", "-profile:v", "high", "-level", "4.1", "-b:v",
                           std::to_string(videoRate), "-maxrate", std::to_string(maxRate), "-bufsize",
                           std::to_string(maxRate), "-g", "250", "-c:a", "aac", "-b:a", std::to_string(audioRate),
                           "-f", "matroska"});
    } else {
        // The container is named with -f because ffmpeg can't tell it from the .tavo extension.
        // The key frame interval of 250 repeats the one set on the engine's side.
        c.insert(c.end(), {"-c:v", "mpeg4", "-b:v", std::to_string(videoRate), "-g", "250", "-bf", "0", "-vtag",
                           "XVID", "-c:a", "libmp3lame", "-b:a", std::to_string(audioRate), "-f", "avi"});
    }
    // The name differs from the engine's output, so neither side's run overwrites the other's
    // file.
    c.push_back(workDir() + (h264 ? "/cli.mkv" : "/cli.tavo"));
    return true;
}

// The engine's side of one run, in a process of its own like the command line's: ready the engine,
// analyse the source, set the job up and convert. Exit status 0 on success.
int engineRun(int32_t profile, bool interlaced)
{
    // The parent has called plan before it starts this process, so the clips exist and making them
    // never falls into the timed run. The statuses tell the steps apart: 2 for getting ready, 3
    // for starting or waiting, 4 for a job that ended without success.
    Plan p;
    if (!initEngine() || !plan(profile, interlaced, &p))
        return 2;
    if (p.session->Start(u16(p.output), nullptr) || p.session->Wait(-1))
        return 3;
    int32_t result = -1;
    p.session->GetResult(&result);
    return result == tvt::SUCCESS ? 0 : 4;
}

double timeRun(const std::vector<std::string> &command)
{
    // The time covers the child from its start until it has been waited for. A failed run gives
    // -1, which no real duration can be, and the caller tests for it.
    const auto start = Clock::now();
    return run(command) ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

// Takes a copy, so sorting leaves the caller's list in run order. An even count gives the mean of
// the middle two, {2, 4, 6, 8} giving 5; an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Throughput of both sides in the same unit, frames/s for transcodes and files/s for the analysis.
// Higher is better, so engine over other is above 1 when the engine is faster.
struct Ratio {
    double engine = 0;
    double other = 0;
};
std::map<std::string, Ratio> &results()
{
    // Filled by the benchmarks and printed by main after they have run. The map orders the lines
    // by name, and a case that runs again replaces its entry.
    static std::map<std::string, Ratio> r;
    return r;
}

void BM_TranscodeAgainstCli(benchmark::State &state)
{
    const auto profile = static_cast<int32_t>(state.range(0));
    const bool interlaced = state.range(1) != 0;
    // This process uses the plan for the ffmpeg command and the frame count only; the child works
    // out the engine's job again from the profile and the interlaced flag.
    Plan p;
    if (!initEngine() || !plan(profile, interlaced, &p)) {
        state.SkipWithError("engine or clip not ready");
        return;
    }
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    // The arguments are read back by main. If readlink fails, max turns its -1 into an empty path,
    // so the run fails as a transcode instead of the length becoming a huge size_t.
    const std::vector<std::string> engine = {std::string(self, static_cast<size_t>(std::max<ssize_t>(n, 0))),
                                             "--engine-run", std::to_string(profile), interlaced ? "1" : "0"};
    std::vector<double> engineTimes, cliTimes;
    for (auto _ : state) {
        // Alternating the order evens out what the machine's other work does to either side.
        const bool engineFirst = engineTimes.size() % 2 == 0;
        // a is the run that went first and b the second, whichever side they belong to; the next
        // line hands them back to engine and command line. With five runs the engine goes first in
        // the first, third and fifth.
        const double a = timeRun(engineFirst ? engine : p.cli);
        const double b = timeRun(engineFirst ? p.cli : engine);
        const double e = engineFirst ? a : b, c = engineFirst ? b : a;
        // One failed side drops the whole case: it returns before anything is added to results, so
        // the final table has no line for it.
        if (e <= 0 || c <= 0) {
            state.SkipWithError("a transcode failed");
            return;
        }
        engineTimes.push_back(e);
        cliTimes.push_back(c);
    }
    // With 500 frames and a median of 10 s this gives 50 frames/s.
    const double engineFps = p.frames / median(engineTimes), cliFps = p.frames / median(cliTimes);
    state.counters["engine_fps"] = engineFps;
    state.counters["ffmpeg_fps"] = cliFps;
    state.counters["ratio"] = engineFps / cliFps;
    const char *name = profile == tvt::DP_HD1080 ? "HD1080" : profile == tvt::DP_HomeTheater ? "HomeTheater"
                                                                                              : "PrimeHD";
    results()[std::string("transcode ") + name + (interlaced ? " 1080i" : " 1080p")] = {engineFps, cliFps};
}
// Three profiles by two sources make six cases. The iteration count is fixed, or the library would
// choose its own, and real time is used because the work is done in child processes, whose CPU
// time isn't this process's.
BENCHMARK(BM_TranscodeAgainstCli)
    ->ArgsProduct({{tvt::DP_HD1080, tvt::DP_HomeTheater, tvt::DP_TavoPrimeHD}, {0, 1}})
    ->Iterations(kTranscodeRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The engine's estimate of a job's seconds against the time the job really takes: the first estimate (before
// the start, as the analysis gives it) and the one read once 10 % are done. Run in this process, one job
// after another, as the wizard runs them. TAVO_BENCH_LONG_CLIP=1 adds a 20-minute 1080p clip.
struct Estimate {
    // All three are seconds. atTenth stays 0 until progress has reached 10 %, and the polling loop
    // uses that 0 as its sign that the reading is still to be taken.
    double first = 0;
    double atTenth = 0;
    double real = 0;
};
std::map<std::string, Estimate> &estimates()
{
    static std::map<std::string, Estimate> e;
    return e;
}

const std::string &longClip()
{
    // Made on the first call only, so nobody pays for encoding 20 minutes of video unless the long
    // case is really run.
    static const std::string clip = makeClip(
        "source-1080p-20min.mkv",
        {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=48000", "-t", "1200", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
         "yuv420p", "-b:v", "8M", "-c:a", "aac", "-ac", "2"});
    return clip;
}

void BM_EstimateAgainstRealTime(benchmark::State &state)
{
    const auto profile = static_cast<int32_t>(state.range(0));
    const int kind = static_cast<int>(state.range(1));  // 0 1080p 20 s, 1 1080i 10 s, 2 1080p 20 min
    // The variable only has to exist; its value isn't looked at.
    if (kind == 2 && !std::getenv("TAVO_BENCH_LONG_CLIP")) {
        state.SkipWithError("set TAVO_BENCH_LONG_CLIP=1 for the 20-minute clip");
        return;
    }
    const std::string source = kind == 2 ? longClip() : sourceClip(kind == 1);
    Estimate e;
    for (auto _ : state) {
        // Each iteration gets a session of its own, and the first estimate has to be read before
        // Start, while it rests on the analysis alone.
        Plan p;
        if (!initEngine() || !plan(profile, kind == 1, &p, source)) {
            state.SkipWithError("engine or clip not ready");
            return;
        }
        tvtl::RefCountedPtr<tvt::ITranscodeOutputProperties> properties;
        int32_t seconds = 0;
        if (p.session->GetOutputProperties(&properties) || properties->GetTranscodeTime(&seconds)) {
            state.SkipWithError("no estimate");
            return;
        }
        e.first = seconds;
        const auto start = Clock::now();
        if (p.session->Start(u16(p.output), nullptr)) {
            state.SkipWithError("not started");
            return;
        }
        e.atTenth = 0;
        // Wait returns Working as long as the job runs, so the loop both polls the progress and
        // ends with the job.
        while (p.session->Wait(20) == tvt::Working) {
            double percent = 0;
            p.session->GetProgress(&percent);
            // Takes the first reading at or past 10 %: with progress seen at 8, 11 and 14 it is
            // the one at 11, and the test for 0 keeps the later ones from replacing it.
            if (e.atTenth == 0 && percent >= 10 && properties->GetTranscodeTime(&seconds) == tvt::SUCCESS)
                e.atTenth = seconds;
        }
        e.real = std::chrono::duration<double>(Clock::now() - start).count();
        int32_t result = -1;
        p.session->GetResult(&result);
        if (result != tvt::SUCCESS) {
            state.SkipWithError("the transcode failed");
            return;
        }
    }
    // Above 1 the estimate was too long: 30 s estimated for a job of 20 s gives 1.5.
    state.counters["first_ratio"] = e.first / e.real;
    state.counters["tenth_ratio"] = e.atTenth / e.real;
    const char *name = profile == tvt::DP_HD1080 ? "HD1080" : profile == tvt::DP_HomeTheater ? "HomeTheater"
                                                                                              : "PrimeHD";
    const char *clip = kind == 0 ? " 1080p 20 s" : kind == 1 ? " 1080i 10 s" : " 1080p 20 min";
    estimates()[std::string("estimate ") + name + clip] = e;
}
BENCHMARK(BM_EstimateAgainstRealTime)
    ->ArgsProduct({{tvt::DP_HD1080, tvt::DP_HomeTheater, tvt::DP_TavoPrimeHD}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// 50 files of the kinds the wizard meets, short enough that opening and reading dominate.
const std::vector<std::string> &analysisFiles()
{
    static const std::vector<std::string> files = [] {
        // The first entry of each kind is the file extension, the rest are ffmpeg's encoder
        // arguments. Five kinds with ten files each make the 50.
        const std::vector<std::vector<std::string>> kinds = {
            {"avi", "-c:v", "mpeg4", "-c:a", "libmp3lame"},
            {"mkv", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"},
            {"mp4", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"},
            {"vob", "-c:v", "mpeg2video", "-c:a", "ac3"},
            {"wmv", "-c:v", "wmv2", "-c:a", "wmav2"},
        };
        std::vector<std::string> out;
        for (const auto &k : kinds) {
            const std::string first = workDir() + "/analyse-0." + k[0];
            if (!fs::exists(first)) {
                std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i",
                                                 "testsrc2=size=640x360:rate=25", "-f", "lavfi", "-i",
                                                 "sine=sample_rate=48000", "-t", "3"};
                args.insert(args.end(), k.begin() + 1, k.end());
                // The extension is repeated at the end, as in analyse-0.avi.part.avi, so that
                // ffmpeg still finds the container by it.
                args.push_back(first + ".part." + k[0]);
                if (!run(args))
                    std::abort();
                fs::rename(first + ".part." + k[0], first);
            }
            // Number 0 is the encoded file itself; it exists by now, so the test below keeps it
            // from being copied onto itself.
            for (int i = 0; i < 10; ++i) {
                const std::string copy = workDir() + "/analyse-" + std::to_string(i) + "." + k[0];
                if (!fs::exists(copy))
                    fs::copy_file(first, copy);
                out.push_back(copy);
            }
        }
        return out;
    }();
    return files;
}

void BM_AnalyseAgainstFfprobe(benchmark::State &state)
{
    if (!initEngine()) {
        state.SkipWithError("engine not ready");
        return;
    }
    // Fetched before the loop, so that encoding and copying the files isn't timed.
    const std::vector<std::string> &files = analysisFiles();
    double engine = 0, probe = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (const std::string &f : files) {
            // Session and sources are released at the end of each round, so the engine's time
            // includes that. Its start-up is not included, while ffprobe's time holds a process
            // start for every file.
            tvtl::RefCountedPtr<tvt::ITranscodeSession> session;
            tvt::SourceMediaList sources;
            if (CreateTranscodeSession(&session) ||
                session->CreateMediaSource(u16(f), nullptr, nullptr, nullptr, &sources)) {
                state.SkipWithError("analysis failed");
                return;
            }
        }
        engine += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        for (const std::string &f : files)
            if (!run({"ffprobe", "-v", "error", "-show_format", "-show_streams", f})) {
                state.SkipWithError("ffprobe failed");
                return;
            }
        probe += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    // Times are summed over the iterations, so the file count is too: 50 files in 3 iterations are
    // 150.
    const double n = double(files.size()) * runs;
    state.counters["engine_files_per_s"] = n / engine;
    state.counters["ffprobe_files_per_s"] = n / probe;
    state.counters["ratio"] = probe / engine;
    results()["analyse 50 files"] = {n / engine, n / probe};
}
BENCHMARK(BM_AnalyseAgainstFfprobe)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Handled before the library sees the arguments: a child started by BM_TranscodeAgainstCli has
    // to do its one job and leave, not run the benchmarks itself.
    if (argc == 4 && std::string(argv[1]) == "--engine-run")
        return engineRun(std::atoi(argv[2]), std::string(argv[3]) == "1");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nEngine throughput against the command line (target for transcoding: ratio >= 1.0)\n");
    // Only cases that ran to their end have an entry, so skipped ones don't show up in either
    // table.
    for (const auto &[name, r] : results())
        std::printf("  %-22s engine %9.2f/s   command line %9.2f/s   ratio %.3f\n", name.c_str(), r.engine, r.other,
                    r.other > 0 ? r.engine / r.other : 0.0);
    std::printf("\nEstimated seconds against the real time (targets: first within 3x, after 10 %% within 25 %%)\n");
    for (const auto &[name, e] : estimates())
        std::printf("  %-32s real %7.1f s   first %6.0f s (%.2fx)   at 10 %% %6.0f s (%.2fx)\n", name.c_str(), e.real,
                    e.first, e.real > 0 ? e.first / e.real : 0.0, e.atTenth, e.real > 0 ? e.atTenth / e.real : 0.0);
    return 0;
}
