// Audio discs of the storage library on CD image drives: tracks from WAV and raw PCM files read
// back through the cue sheet by bchunk, files that aren't CD audio refused before anything is
// written, and the console's "Audio" choice.

#include "tests/burning/BurnTestSupport.h"
#include "tests/burning/ConsoleTestSupport.h"
#include "tests/support/TestSupport.h"

#include "foundation/TavoSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace burntest;

namespace {

constexpr qint64 kSector = 2352;

struct Progress {
    std::vector<AS_ProgressRecord> records;
    bool cancelInWrite = false;
    std::function<void(const AS_ProgressRecord &)> onRecord;
};

int32_t collect(int32_t event, int32_t, const AS_ProgressRecord *record, const AS_DeviceList *, void *context)
{
    auto *progress = static_cast<Progress *>(context);
    if (event != AS_EventProgress || !record)
        return AS_Ok;
    progress->records.push_back(*record);
    if (progress->onRecord)
        progress->onRecord(*record);
    if (progress->cancelInWrite && record->first == AS_PhaseWrite && record->doneBlocks > 0)
        return AS_UserCancelled;
    return AS_Ok;
}

// A clip made by FFmpeg from its sine source; extra arguments choose the format.
QString makeClip(const QString &path, const QString &duration, const QStringList &format)
{
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=523:duration=" + duration};
    args << format << path;
    return runTool("ffmpeg", args).isNull() ? QString() : path;
}

QString cdWave(const QString &path, const QString &duration)
{
    return makeClip(path, duration, {"-ac", "2", "-ar", "44100", "-c:a", "pcm_s16le"});
}

// The samples of a file as FFmpeg decodes them to CD audio.
QByteArray decodedSamples(const QString &path, const QStringList &input = {})
{
    QStringList args{"-v", "error"};
    args << input << "-i" << path << "-f"
         << "s16le"
         << "-ac"
         << "2"
         << "-ar"
         << "44100"
         << "-";
    return runTool("ffmpeg", args);
}

QByteArray sectorPadded(QByteArray samples, qint64 shortest = 300)
{
    const qint64 sectors = std::max((samples.size() + kSector - 1) / kSector, shortest);
    samples.append(QByteArray(sectors * kSector - samples.size(), '\0'));
    return samples;
}

// The tracks of a raw image as bchunk cuts them out along its cue sheet, as WAV data.
QList<QByteArray> bchunkTracks(const QString &image, const QString &scratch)
{
    QDir().mkpath(scratch);
    if (runTool("bchunk", {"-w", image, image + ".cue", scratch + "/track"}).isNull())
        return {};
    QList<QByteArray> tracks;
    for (int n = 1;; ++n) {
        const QString file = scratch + QStringLiteral("/track%1.wav").arg(n, 2, 10, QChar('0'));
        if (!QFile::exists(file))
            break;
        const QByteArray wav = readWholeFile(file);
        tracks << (wav.size() >= 44 ? wav.mid(44) : QByteArray());
    }
    return tracks;
}

QString readError(AS_Volume volume, uint32_t index)
{
    AS_ReadErrorEntry entry{};
    entry.count = index;
    uint32_t size = 0;
    if (AS_Volume_GetProperty(volume, AS_VolumeReadErrors, sizeof entry, &entry, &size) != AS_Ok || entry.count == 0)
        return {};
    return QString::number(entry.code) + " " + QString::fromUtf8(entry.path);
}

class StorageAudio : public ::testing::Test {
protected:
    void TearDown() override { setImageDrives({}); }

    // A CD-R image drive of the blocks, opened, with an audio volume created on it and held.
    bool openAudio(const QString &image, uint32_t blocks = 360000, uint32_t speed = 0)
    {
        if (disc.volume)
            AS_Volume_Close(disc.volume);
        if (disc.device.words[0])
            AS_StorageDevice_Close(&disc.device);
        disc.volume = 0;
        disc.device = {};
        if (setImageDrives({{"CD-R", blocks, speed, image}}) != AS_Ok || !openDriveByPath(image, disc.device))
            return false;
        return createVolume(disc.device, AS_FileSystemAudio, disc.volume) == AS_Ok && take(disc.device) == AS_Ok;
    }

    int32_t add(const QString &entry, const QString &source)
    {
        const std::u16string e = utf16(entry), s = utf16(source);
        const AS_String entryText = asText(e), sourceText = asText(s);
        return AS_Volume_CreateEntryFromHD(disc.volume, &entryText, &sourceText, 3);
    }

    // Nothing but what the test made itself is in the sandbox folder of the image.
    QStringList imageFolder() const
    {
        return QDir(sandbox.file("discs")).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    testsupport::Sandbox sandbox;
    BurntDisc disc;
};

// A WAV with a chunk before its samples and a track too short for a CD, then raw PCM that ends
// inside a sector: each becomes a track whose samples bchunk finds at the cue sheet's place.
TEST_F(StorageAudio, WritesTracksThatAnotherReaderFindsThroughTheCueSheet)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QString image = sandbox.file("discs/audio cd.bin");
    const QString wav = cdWave(sandbox.file("short tone.wav"), "1.5");
    const QString raw = makeClip(sandbox.file("tone.pcm"), "4.3", {"-ac", "2", "-ar", "44100", "-f", "s16le"});
    ASSERT_FALSE(wav.isEmpty());
    ASSERT_FALSE(raw.isEmpty());
    const QByteArray wavSamples = decodedSamples(wav);
    const QByteArray rawSamples = readWholeFile(raw);
    ASSERT_EQ(wavSamples.size(),
              66150 * 4);  // 1.5 s: shorter than the 4 s a track needs
    ASSERT_NE(rawSamples.size() % kSector, 0);

    ASSERT_TRUE(openAudio(image));
    ASSERT_EQ(add("/short tone.wav", wav), AS_Ok);
    ASSERT_EQ(add("/tone.pcm", raw), AS_Ok);
    uint32_t type = 0, size = 0;
    EXPECT_EQ(AS_Volume_GetProperty(disc.volume, AS_VolumeType, 4, &type, &size), AS_Ok);
    EXPECT_EQ(type, 2u);  // AudioCD
    Progress progress;
    ASSERT_EQ(AS_Volume_Flush(disc.volume, collect, &progress, nullptr, AS_BorderClose, 1), AS_Ok);

    const QByteArray first = sectorPadded(wavSamples), second = sectorPadded(rawSamples);
    EXPECT_EQ(QFileInfo(image).size(), first.size() + second.size());
    const QList<QByteArray> tracks = bchunkTracks(image, sandbox.file("read"));
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_TRUE(tracks[0] == first);
    EXPECT_TRUE(tracks[1] == second);
    const QString cue = QString::fromUtf8(readWholeFile(image + ".cue"));
    EXPECT_TRUE(cue.contains("FILE \"audio cd.bin\" BINARY")) << cue.toStdString();
    EXPECT_TRUE(cue.contains("TRACK 02 AUDIO\n    INDEX 01 00:04:00")) << cue.toStdString();
    // The image decoded as plain samples is the two tracks end to end.
    EXPECT_TRUE(decodedSamples(image, {"-f", "s16le", "-ac", "2", "-ar", "44100"}) == first + second);

    // Progress counts the tracks' sectors, rising through the write to its end, then the verify's.
    ASSERT_FALSE(progress.records.empty());
    const auto total = uint32_t((first.size() + second.size()) / kSector);
    uint32_t written = 0, previous = 0;
    int32_t phase = AS_PhasePlan;
    for (const AS_ProgressRecord &record : progress.records) {
        EXPECT_EQ(record.totalBlocks, total);
        EXPECT_GE(record.first, phase);
        if (record.first == phase) {
            EXPECT_GE(record.doneBlocks, previous);
        }
        phase = record.first;
        previous = record.doneBlocks;
        if (record.first == AS_PhaseWrite)
            written = std::max(written, record.doneBlocks);
    }
    EXPECT_EQ(written, total);
    EXPECT_EQ(progress.records.back().first, AS_PhaseVerify);
    EXPECT_EQ(progress.records.back().second, AS_Ok);
    EXPECT_EQ(imageFolder(), (QStringList{"audio cd.bin", "audio cd.bin.cue"}));
}

// The forms FFmpeg writes CD audio in: to a pipe (no sizes), with a JUNK chunk first (room for
// a 64-bit header), and the extensible format (a channel layout other than plain stereo).
TEST_F(StorageAudio, TakesEachFormOfACdAudioWav)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QStringList cd{"-ar", "44100", "-c:a", "pcm_s16le"};
    const struct {
        const char *name;
        QStringList format;
    } cases[] = {
        {"piped", QStringList{"-ac", "2"} + cd + QStringList{"-f", "wav", "pipe:1"}},
        {"junk first", QStringList{"-ac", "2"} + cd + QStringList{"-rf64", "auto"}},
        {"extensible", QStringList{"-af", "aformat=channel_layouts=downmix"} + cd},
    };
    ASSERT_TRUE(openAudio(sandbox.file("discs/forms.bin")));
    QList<QByteArray> expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = sandbox.file(QString(c.name) + ".wav");
        QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=700:duration=4.5"};
        if (c.format.last() == "pipe:1") {
            // FFmpeg can't go back in a pipe to fill in the sizes.
            const QByteArray wav = runTool("ffmpeg", args + c.format);
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(wav) == wav.size());
        } else {
            ASSERT_FALSE(runTool("ffmpeg", args + c.format + QStringList{file}).isNull());
        }
        expected << sectorPadded(decodedSamples(file));
        EXPECT_EQ(add("/" + QFileInfo(file).fileName(), file), AS_Ok);
    }
    ASSERT_EQ(AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderClose, 0), AS_Ok);
    const QList<QByteArray> tracks = bchunkTracks(sandbox.file("discs/forms.bin"), sandbox.file("read"));
    ASSERT_EQ(tracks.size(), expected.size());
    for (int i = 0; i < tracks.size(); ++i)
        EXPECT_TRUE(tracks[i] == expected[i]) << cases[i].name;
}

// What isn't 16-bit stereo PCM at 44.1 kHz never becomes a track, and nothing is written.
TEST_F(StorageAudio, RefusesFilesThatAreNotCdAudio)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QString good = cdWave(sandbox.file("good.wav"), "1");
    ASSERT_FALSE(good.isEmpty());
    const QByteArray goodBytes = readWholeFile(good);
    auto written = [&](const QString &name, const QByteArray &bytes) {
        QFile file(sandbox.file(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? file.fileName() : QString();
    };
    const struct {
        const char *name;
        std::function<QString()> make;
    } cases[] = {
        {"mono",
         [&] {
             return makeClip(sandbox.file("mono.wav"), "1", {"-ac", "1", "-ar", "44100", "-c:a", "pcm_s16le"});
         }},
        {"48 kHz",
         [&] {
             return makeClip(sandbox.file("48k.wav"), "1", {"-ac", "2", "-ar", "48000", "-c:a", "pcm_s16le"});
         }},
        {"24-bit",
         [&] {
             return makeClip(sandbox.file("24.wav"), "1", {"-ac", "2", "-ar", "44100", "-c:a", "pcm_s24le"});
         }},
        {"float",
         [&] {
             return makeClip(sandbox.file("f.wav"), "1", {"-ac", "2", "-ar", "44100", "-c:a", "pcm_f32le"});
         }},
        {"A-law",
         [&] {
             return makeClip(sandbox.file("alaw.wav"), "1", {"-ac", "2", "-ar", "44100", "-c:a", "pcm_alaw"});
         }},
        {"FLAC",
         [&] {
             return makeClip(sandbox.file("tone.flac"), "1", {"-ac", "2", "-ar", "44100"});
         }},
        {"samples cut short", [&] { return written("cut.wav", goodBytes.left(goodBytes.size() - 1000)); }},
        {"no data chunk", [&] { return written("head.wav", goodBytes.left(36)); }},
        {"raw PCM of half a frame", [&] { return written("odd.pcm", QByteArray(4 * 100 + 2, '\1')); }},
        {"empty", [&] { return written("empty.pcm", QByteArray()); }},
    };
    const QString image = sandbox.file("discs/cd.bin");
    ASSERT_TRUE(openAudio(image));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.make();
        ASSERT_FALSE(file.isEmpty());
        const QByteArray before = readWholeFile(file);
        EXPECT_EQ(add("/" + QFileInfo(file).fileName(), file), AS_AudioDecoderError);
        EXPECT_TRUE(readWholeFile(file) == before);
    }
    // Tracks have no folders, and a disc without a track isn't written.
    const std::u16string folder = u"/folder";
    const AS_String folderText = asText(folder);
    EXPECT_EQ(AS_Volume_CreateEntry(disc.volume, &folderText, AS_EntryFolder, 0), AS_NotSupported);
    EXPECT_EQ(add("/folder/good.wav", good), AS_NotSupported);
    EXPECT_NE(AS_Volume_Flush(disc.volume, nullptr, nullptr, nullptr, AS_BorderClose, 0), AS_Ok);
    EXPECT_TRUE(imageFolder().isEmpty());
}

// A flush that can't complete leaves the image drive blank: a file that stopped being CD audio
// after it was added, a disc too small for the tracks, a write cancelled half way.
TEST_F(StorageAudio, AFlushThatFailsWritesNothing)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QString one = cdWave(sandbox.file("one.wav"), "5");
    const QString two = cdWave(sandbox.file("two.wav"), "5");
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    const struct {
        const char *name;
        uint32_t blocks;
        uint32_t speed;
        std::function<void()> beforeFlush;
        bool cancel;
        int32_t prepared;  // planning alone finds all but a cancel
        int32_t result;
        QString readError;
    } cases[] = {
        {"changed to mono of the same size", 360000, 0,
         [&] {
             // Mono for twice as long keeps the size, so only the samples' format tells.
             ASSERT_FALSE(makeClip(two, "10", {"-ac", "1", "-ar", "44100", "-c:a", "pcm_s16le"}).isEmpty());
         },
         false, AS_AudioDecoderError, AS_AudioDecoderError, QString::number(AS_AudioDecoderError) + " /two.wav"},
        {"disc too small", 600, 0, [] {}, false, AS_MediaFull, AS_MediaFull, {}},
        {"cancelled", 360000, 8, [] {}, true, AS_Ok, AS_UserCancelled, {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(cdWave(two, "5").isEmpty());
        const QString image = sandbox.file(QStringLiteral("discs/cd%1.bin").arg(++n));
        ASSERT_TRUE(openAudio(image, c.blocks, c.speed));
        ASSERT_EQ(add("/one.wav", one), AS_Ok);
        ASSERT_EQ(add("/two.wav", two), AS_Ok);
        c.beforeFlush();
        EXPECT_EQ(AS_Volume_Prepare(disc.volume, nullptr, nullptr, nullptr, AS_BorderClose, 0), c.prepared);
        Progress progress;
        progress.cancelInWrite = c.cancel;
        EXPECT_EQ(AS_Volume_Flush(disc.volume, collect, &progress, nullptr, AS_BorderClose, 0), c.result);
        EXPECT_EQ(readError(disc.volume, 0), c.readError);
        EXPECT_TRUE(imageFolder().isEmpty()) << imageFolder().join(", ").toStdString();
        // Only a disc found too small or a write under way has progress to report.
        if (c.result != AS_AudioDecoderError) {
            ASSERT_FALSE(progress.records.empty());
            EXPECT_EQ(progress.records.back().second, c.result);
        }
    }
}

// An image that doesn't read back as its tracks were written is no disc: the verify finds the
// track and leaves the drive blank.
TEST_F(StorageAudio, AVerifyThatFindsTheImageChangedLeavesNoDisc)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QString image = sandbox.file("discs/cd.bin");
    const QString one = cdWave(sandbox.file("one.wav"), "5");
    const QString two = cdWave(sandbox.file("two.wav"), "5");
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    ASSERT_TRUE(openAudio(image));
    ASSERT_EQ(add("/one.wav", one), AS_Ok);
    ASSERT_EQ(add("/two.wav", two), AS_Ok);
    Progress progress;
    bool changed = false;
    progress.onRecord = [&](const AS_ProgressRecord &record) {
        if (record.first != AS_PhaseVerify || changed)
            return;
        QFile file(image);  // a byte of the last sector, not read back yet, flipped
        if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size() - 100))
            return;
        char byte = 0;
        if (file.getChar(&byte) && file.seek(file.size() - 100))
            changed = file.putChar(char(~byte));
    };
    EXPECT_EQ(AS_Volume_Flush(disc.volume, collect, &progress, nullptr, AS_BorderClose, 1), AS_DataMiscompare);
    EXPECT_TRUE(changed);
    EXPECT_EQ(readError(disc.volume, 0), QString::number(AS_DataMiscompare) + " /two.wav");
    EXPECT_EQ(QFileInfo(image).size(), 0);
    EXPECT_FALSE(QFile::exists(image + ".cue"));
    uint32_t state = 0, size = 0;
    EXPECT_EQ(AS_StorageDevice_GetMediaProperty(&disc.device, AS_MediaState, 4, &state, &size, 0, nullptr, 0), AS_Ok);
    EXPECT_TRUE(state & AS_MediaBlank);
}

TEST_F(StorageAudio, GoesOnlyOnCds)
{
    const QString image = sandbox.file("dvd.img");
    ASSERT_EQ(setImageDrives({{"DVD-R", 20000, 0, image}}), AS_Ok);
    ASSERT_TRUE(openDriveByPath(image, disc.device));
    EXPECT_EQ(createVolume(disc.device, AS_FileSystemAudio, disc.volume), AS_InvalidMediaType);
}

// The console's "10 - Audio" makes a CD of the files added from streams.
TEST_F(StorageAudio, TheConsoleBurnsAnAudioCd)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.file("discs")));
    const QString image = sandbox.file("discs/console.bin");
    ASSERT_TRUE(TavoSettings::setStringA("Storage", "ImageDrives",
                                         imageDrivesSpec({{"CD-R", 360000, 0, image}}).toStdString()));
    const QString one = cdWave(sandbox.file("one.wav"), "4");
    const QString two = cdWave(sandbox.file("two.wav"), "2");
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    const QStringList answers{"3",        image, "5",  "1", "11",       "12", "1",  "10", "1", "17", one,
                              "/one.wav", "0",   "17", two, "/two.wav", "0",  "33", "n",  "0", "34", "99"};
    const ConsoleRun run = runConsole(answers);
    const QString &output = run.output;
    EXPECT_EQ(run.exitCode, 0) << output.toStdString();
    const QStringList lines = output.split('\n');
    EXPECT_TRUE(lines.contains("Done Format volume")) << output.toStdString();
    EXPECT_TRUE(lines.contains("Done Flush volume")) << output.toStdString();
    EXPECT_FALSE(output.contains("Error: ")) << output.toStdString();
    const QList<QByteArray> tracks = bchunkTracks(image, sandbox.file("read"));
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_TRUE(tracks[0] == sectorPadded(decodedSamples(one)));
    EXPECT_TRUE(tracks[1] == sectorPadded(decodedSamples(two)));
}

}  // namespace
