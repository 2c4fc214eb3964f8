/*
 * Keeps the one transcoding engine of the process and the C functions that reach it. init checks
 * the installed files and the FFmpeg libraries, then fills the codec and speed tables from a
 * quick-initialisation file or by probing and timing; sessions are created only once that has
 * succeeded. Finished jobs feed their speed back through recordPixelRate. Engine state, logger,
 * sources and threads have a lock each, and log takes just the logger's, so it may be called while
 * lock_ is held.
 */
#include "platform/transcode/Engine.h"

#include "platform/transcode/EngineInfo.h"
#include "platform/transcode/EngineUtil.h"
#include "platform/transcode/Session.h"
#include "platform/transcode/Settings.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tvt::engine {

const char kEngineVersion[] = "1.0.0";

namespace {

const char kMarkerLine[] = "TavoEngine 1";
const char kLibraryName[] = "libTavoTranscode.so";
const char kQuickInitHeader[] = "TavoEngine quick-init 1";

// Plug-in type, what it stands for in FFmpeg, and the code a job reports without it.
struct PluginCodec {
    int32_t type;
    // Chooses which of the next two fields counts: encoders are looked up by name, decoders by id.
    // An encoder without a name is reported as unavailable.
    bool encoder;
    const char *encoderName;
    AVCodecID decoderId;
    int32_t missingCode;
};

const PluginCodec kPluginCodecs[] = {
    {MCTavoEncoder, true, "mpeg4", AV_CODEC_ID_NONE, ENG_NO_ASP_ENC},
    {MCTavoDecoder, false, nullptr, AV_CODEC_ID_MPEG4, ENG_NO_ASP_DEC},
    {MCMPEG2Decoder, false, nullptr, AV_CODEC_ID_MPEG2VIDEO, ENG_NO_MPEG2_VIDDEC},
    {MCH264Encoder, true, "libx264", AV_CODEC_ID_NONE, ENG_NO_H264_ENC},
    {MCH264Decoder, false, nullptr, AV_CODEC_ID_H264, ENG_NO_H264_DEC},
    {MCHEVCEncoder, true, "libx265", AV_CODEC_ID_NONE, ENG_NO_HEVC_ENC},
    {MCHEVCDecoder, false, nullptr, AV_CODEC_ID_HEVC, ENG_NO_HEVC_DEC},
    {MCDolbyCodec, false, nullptr, AV_CODEC_ID_AC3, ENG_NO_AC3_DEC},
    // Hardware encoding is not used by this engine.
    {MCH264MFXCodec, true, nullptr, AV_CODEC_ID_NONE, ENG_NO_ENCODER_VID},
};

const char *const kCalibratedEncoders[] = {"mpeg4", "libx264"};
// The calibration times the encoder alone on a small picture; a whole job handles about this many times
// as many pixels a second (its source decoded as well as its output encoded, on every core).
const double kCalibrationToJob = 6.0;
// The quick-initialisation file's key of a measured job speed (see Engine::pixelRate).
const char kSpeedKey[] = "job-speed";

// Saved with the probe results. A change in one of these library versions makes loadQuickInit
// refuse the file, so codecs are probed and timed again.
std::string ffmpegFingerprint()
{
    return std::to_string(avformat_version()) + " " + std::to_string(avcodec_version()) + " " +
           std::to_string(swscale_version()) + " " + std::to_string(swresample_version());
}

bool regularFile(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// FFmpeg calls this from its own threads as well, and during init while lock_ is held, so it must
// not take that lock.
void ffmpegLog(void *avcl, int level, const char *format, va_list args)
{
    // FFmpeg's levels grow as messages matter less, so this drops information and debug output.
    if (level > AV_LOG_WARNING)
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(avcl, level, format, args, line, sizeof(line), &prefix);
    std::string text(line);
    // FFmpeg ends its messages with a newline and log adds one of its own.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!text.empty())
        Engine::instance().log(level <= AV_LOG_ERROR ? TAVO_ERROR_MSG : TAVO_WARNING_MSG, "ffmpeg: " + text);
}

}  // namespace

Engine &Engine::instance()
{
    // Built at the first call, which the language makes thread-safe, and destroyed at process
    // exit, where the destructor joins the threads still held.
    static Engine engine;
    return engine;
}

Engine::Engine()
{
    // Defaults until a measurement exists: rough job pixels per second on one modern core set.
    pixelRates_["mpeg4"] = 900e6;
    pixelRates_["libx264"] = 250e6;
}

bool Engine::ready() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return ready_;
}

// Can be called again. The logger is replaced first, so that failures further down reach the new
// log. A failed file, marker or library check clears ready_, while a bad argument leaves it as it
// was.
int32_t Engine::init(const char16_t *enginePath, const LoggerSettings *logger, IVaverozevAzividInfo **info,
                     const char16_t *quickInitFile)
{
    if (!enginePath || !info)
        return InvalidArgument;
    {
        std::lock_guard<std::mutex> guard(logLock_);
        logger_ = logger ? *logger : LoggerSettings{};
    }
    av_log_set_callback(ffmpegLog);

    const auto path = toUtf8(enginePath);
    // No file gives an empty string, meaning no cache; an empty optional is left to mean that the
    // path couldn't be converted.
    std::optional<std::string> cache = quickInitFile ? toUtf8(quickInitFile) : std::optional<std::string>("");
    if (!path || !cache)
        return InvalidArgument;
    // "/opt/engine/marker" gives "/opt/engine"; a bare file name gives the current folder.
    const size_t slash = path->rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path->substr(0, slash);

    // A repeated initialisation keeps the engine usable until its outcome is known.
    std::lock_guard<std::mutex> guard(lock_);
    // lock_ is held from here to the end, calibration included, so ready, plugin and pixelRate
    // wait until the outcome is known.
    if (!regularFile(*path) || !regularFile(folder + "/" + kLibraryName)) {
        log(TAVO_ERROR_MSG, "engine files missing in " + folder);
        ready_ = false;
        return ENG_RES_NOTFOUND_ERR;
    }
    std::ifstream marker(*path);
    std::string first;
    if (!std::getline(marker, first) || first != kMarkerLine) {
        log(TAVO_ERROR_MSG, "engine marker invalid: " + *path);
        ready_ = false;
        return ENG_MOVIE_INIT_ERR;
    }
    // FFmpeg packs the major version above bit 16. Structures can change between major versions,
    // so the headers compiled against and the libraries loaded must agree on it.
    if (LIBAVFORMAT_VERSION_MAJOR != avformat_version() >> 16 || LIBAVCODEC_VERSION_MAJOR != avcodec_version() >> 16) {
        log(TAVO_ERROR_MSG, "FFmpeg libraries differ from the build's");
        ready_ = false;
        return ENG_MOVIE_INIT_ERR;
    }
    // A file that is missing, damaged or from other versions is no error: the tables are made
    // afresh and the file is written again.
    if (cache->empty() || !loadQuickInit(*cache)) {
        probePlugins();
        calibrate();
        if (!cache->empty())
            saveQuickInit(*cache);
    }
    folder_ = toUtf16Lossy(folder);
    quickInitPath_ = *cache;
    // Set after the tables and paths are in place, all under lock_.
    ready_ = true;
    log(TAVO_INFO_MSG, std::string("engine ready, version ") + kEngineVersion);

    // Types start at 1, so slot 0 of plugins_ holds no plug-in and is left out.
    auto *object = new EngineInfo(folder_, std::vector<PluginInfo>(plugins_.begin() + 1, plugins_.end()));
    object->AddRef();
    *info = object;
    return SUCCESS;
}

// Called by init under lock_. The type is also the index into plugins_, so types in the table must
// stay within 1 to 9.
void Engine::probePlugins()
{
    for (const PluginCodec &p : kPluginCodecs) {
        bool available = false;
        if (p.encoder)
            available = p.encoderName && avcodec_find_encoder_by_name(p.encoderName);
        else
            available = avcodec_find_decoder(p.decoderId) != nullptr;
        plugins_[p.type] = PluginInfo{p.type, available, p.missingCode};
    }
}

// Encodes a short synthetic clip with each encoder, so that time estimates start from this machine's speed.
void Engine::calibrate()
{
    const int width = 640, height = 352, frames = 48;
    for (const char *name : kCalibratedEncoders) {
        const AVCodec *codec = avcodec_find_encoder_by_name(name);
        // An encoder that is missing or can't be set up keeps the rate it had, at first the
        // constructor's default.
        if (!codec)
            continue;
        CodecPtr ctx(avcodec_alloc_context3(codec));
        FramePtr frame(av_frame_alloc());
        PacketPtr packet(av_packet_alloc());
        if (!ctx || !frame || !packet)
            continue;
        ctx->width = width;
        ctx->height = height;
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        ctx->time_base = AVRational{1, 25};
        ctx->framerate = AVRational{25, 1};
        ctx->bit_rate = 1500000;
        ctx->gop_size = 250;
        ctx->thread_count = 0;
        AVDictionary *options = nullptr;
        if (std::string(name) == "libx264")
            av_dict_set(&options, "preset", "faster", 0);
        const int opened = avcodec_open2(ctx.get(), codec, &options);
        // avcodec_open2 leaves the options it didn't use in the dictionary, so it is freed before
        // the result is looked at.
        av_dict_free(&options);
        if (opened < 0)
            continue;
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            continue;
        const auto start = std::chrono::steady_clock::now();
        uint32_t noise = 12345;
        // One turn more than there are frames: the last sends null, which makes the encoder give
        // out the pictures it held back, so their time is counted too.
        for (int i = 0; i <= frames; ++i) {
            const bool flush = i == frames;
            if (!flush) {
                // The encoder may still hold a reference to the previous picture; writing into a
                // shared buffer would change what it is encoding.
                if (av_frame_make_writable(frame.get()) < 0)
                    break;
                for (int plane = 0; plane < 3; ++plane) {
                    const int h = plane ? height / 2 : height, w = plane ? width / 2 : width;
                    for (int y = 0; y < h; ++y) {
                        uint8_t *row = frame->data[plane] + y * frame->linesize[plane];
                        for (int x = 0; x < w; ++x) {
                            noise = noise * 1103515245u + 12345u;
                            // A gradient that moves by four a frame, with noise from 0 to 7 on
                            // top, gives the encoder motion and detail to work on. The noise comes
                            // from the high bits because the low bits of such a generator repeat
                            // quickly.
                            row[x] = static_cast<uint8_t>((x + y + i * 4) * (plane + 1) + ((noise >> 28) & 7));
                        }
                    }
                }
                frame->pts = i;
            }
            if (avcodec_send_frame(ctx.get(), flush ? nullptr : frame.get()) < 0)
                break;
            // Packets are taken out after each picture so the encoder doesn't fill up; their
            // contents aren't needed.
            while (avcodec_receive_packet(ctx.get(), packet.get()) >= 0)
                av_packet_unref(packet.get());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The clip has 640 x 352 x 48 = 10813440 pixels. Encoded in 0.1 seconds that is about 108
        // million a second, and times 6 about 649 million for a whole job.
        if (seconds > 0)
            pixelRates_[name] = double(width) * height * frames / seconds * kCalibrationToJob;
    }
}

// Reads into local tables and copies them to the members after the last check, so a refused file
// changes nothing. Called by init under lock_.
bool Engine::loadQuickInit(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != kQuickInitHeader)
        return false;
    std::array<PluginInfo, 10> plugins{};
    std::map<std::string, double> rates;
    // Both start as false, so a file that lacks either line is refused like one with another
    // version.
    bool engineMatches = false, ffmpegMatches = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "engine") {
            std::string version;
            fields >> version;
            engineMatches = version == kEngineVersion;
        } else if (key == "ffmpeg") {
            std::string rest;
            // The fingerprint contains spaces, so the rest of the line is read instead of one
            // word.
            std::getline(fields >> std::ws, rest);
            ffmpegMatches = rest == ffmpegFingerprint();
        } else if (key == "plugin") {
            // -1 stays when the line ends after the type, and the check below then refuses the
            // file.
            int32_t type = 0, available = -1;
            fields >> type >> available;
            if (type < 1 || type > 9 || (available != 0 && available != 1))
                return false;
            // The code isn't stored in the file; it comes from the table, as it does in
            // probePlugins.
            int32_t missing = SUCCESS;
            for (const PluginCodec &p : kPluginCodecs)
                if (p.type == type)
                    missing = p.missingCode;
            plugins[type] = PluginInfo{type, available == 1, missing};
        } else if (key == kSpeedKey) {
            std::string name;
            double rate = 0;
            fields >> name >> rate;
            if (!fields || rate <= 0)
                return false;
            rates[name] = rate;
        } else if (!key.empty()) {
            // An unknown key refuses the whole file; blank lines are passed over.
            return false;
        }
    }
    for (int type = 1; type <= 9; ++type)
        if (plugins[type].type != type)
            return false;
    if (!engineMatches || !ffmpegMatches)
        return false;
    plugins_ = plugins;
    // Rates are merged, not replaced: an encoder the file doesn't name keeps its present rate.
    for (const auto &[name, rate] : rates)
        pixelRates_[name] = rate;
    return true;
}

void Engine::saveQuickInit(const std::string &path) const
{
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        // The process id in the name keeps two processes from writing the same temporary file. The
        // inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << kQuickInitHeader << "\n";
        out << "engine " << kEngineVersion << "\n";
        out << "ffmpeg " << ffmpegFingerprint() << "\n";
        for (int type = 1; type <= 9; ++type)
            out << "plugin " << type << " " << (plugins_[type].available ? 1 : 0) << "\n";
        for (const auto &[name, rate] : pixelRates_)
            out << kSpeedKey << " " << name << " " << static_cast<uint64_t>(rate) << "\n";
        // Buffered data may fail to reach the disk, on a full one for example. Flushing first lets
        // the check below see that, so a short file doesn't replace a good one.
        out.flush();
        if (!out) {
            ::unlink(temp.c_str());
            return;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
        ::unlink(temp.c_str());
}

// Hands out a copy, which stays valid after the lock is released. A type outside 1 to 9 gives a
// default entry instead of reading past the array.
PluginInfo Engine::plugin(int32_t type) const
{
    std::lock_guard<std::mutex> guard(lock_);
    if (type < 1 || type > 9)
        return PluginInfo{};
    return plugins_[type];
}

double Engine::pixelRate(const std::string &encoder) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto it = pixelRates_.find(encoder);
    // The result is above zero whatever the encoder, so callers can divide by it. An encoder
    // without a measurement, such as libx265 before its first job, gets 250 million.
    return it == pixelRates_.end() || it->second <= 0 ? 250e6 : it->second;
}

void Engine::recordPixelRate(const std::string &encoder, double pixelsPerSecond)
{
    // loadQuickInit refuses a whole file over one rate that isn't above zero, so such a value must
    // not get in.
    if (pixelsPerSecond <= 0)
        return;
    std::lock_guard<std::mutex> guard(lock_);
    // The last job's speed is the best guess for the next one, on this machine as it is now; it is kept
    // for the next start too.
    pixelRates_[encoder] = pixelsPerSecond;
    // The path is empty until an init has succeeded with a file. Saving under lock_ keeps two jobs
    // that end together from writing the same temporary file.
    if (!quickInitPath_.empty())
        saveQuickInit(quickInitPath_);
}

// The file is opened and closed for each message, so lines are on their way to disk if the process
// ends, and the folder can change with the next init. A log that can't be opened is passed over
// silently.
void Engine::log(int32_t level, const std::string &message)
{
    std::lock_guard<std::mutex> guard(logLock_);
    if (!logger_.enabled || logger_.folder.empty())
        return;
    // TAVO_ALL_MSG lets everything through; otherwise the message's own bit has to be set in the
    // logger's level.
    if (!(logger_.level & TAVO_ALL_MSG) && !(logger_.level & level))
        return;
    std::FILE *file = std::fopen((logger_.folder + "/TavoEngine.log").c_str(), "ae");
    if (!file)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(file, "%s [%d] %s\n", stamp, level, message.c_str());
    std::fclose(file);
}

void Engine::registerSource(const ISourceMedia *source)
{
    std::lock_guard<std::mutex> guard(sourcesLock_);
    sources_.insert(source);
}

void Engine::unregisterSource(const ISourceMedia *source)
{
    std::lock_guard<std::mutex> guard(sourcesLock_);
    sources_.erase(source);
}

// Compares the address and never follows it, so a pointer to some other implementation, or to a
// source already gone, can be asked about.
bool Engine::isEngineSource(const ISourceMedia *source) const
{
    std::lock_guard<std::mutex> guard(sourcesLock_);
    return sources_.count(source) != 0;
}

// Takes over a thread and waits for those adopted before it, so finished ones don't pile up. An
// adopted thread must not call this itself: it would try to join itself.
void Engine::adoptThread(std::thread thread)
{
    std::vector<std::thread> earlier;
    {
        std::lock_guard<std::mutex> guard(threadsLock_);
        // The list is emptied under the lock but joined outside it, so a long wait doesn't hold up
        // other callers.
        earlier.swap(adopted_);
        adopted_.push_back(std::move(thread));
    }
    for (std::thread &t : earlier)
        t.join();
}

// A std::thread destroyed while joinable ends the program, so the remaining ones are waited for
// here.
Engine::~Engine()
{
    std::vector<std::thread> left;
    {
        std::lock_guard<std::mutex> guard(threadsLock_);
        left.swap(adopted_);
    }
    for (std::thread &t : left)
        t.join();
}

}  // namespace tvt::engine

extern "C" {

TVT_API int32_t InitVaverozevAzivid(const char16_t *enginePath, const tvt::LoggerSettings *logger,
                                    tvt::IVaverozevAzividInfo **info, const char16_t *quickInitFile)
{
    return tvt::engine::Engine::instance().init(enginePath, logger, info, quickInitFile);
}

TVT_API int32_t CreateTranscodeSession(tvt::ITranscodeSession **session)
{
    if (!session)
        return tvt::InvalidArgument;
    // Refused until init has succeeded, and again after a later init that failed its checks.
    if (!tvt::engine::Engine::instance().ready())
        return tvt::ENG_MOVIE_UNINIT_ERR;
    auto *object = new tvt::engine::Session();
    // The object gets a reference before it is handed out; the caller has to release it.
    object->AddRef();
    *session = object;
    return tvt::SUCCESS;
}

TVT_API int32_t CreateDefaultTranscodeOutputSettings(int32_t profile, tvt::ITranscodeOutputSettings **settings)
{
    if (!settings)
        return tvt::InvalidArgument;
    // The profile is checked before the settings object is built from it. Unlike a session,
    // settings can be made before the engine is initialised.
    if (!tvt::engine::findProfile(profile))
        return tvt::ENG_OUTOFRANGE_ERR;
    auto *object = new tvt::engine::OutputSettings(profile);
    object->AddRef();
    *settings = object;
    return tvt::SUCCESS;
}
}
