/*
 * Gives names to the numbers that cross the engine's interfaces and links a conversion profile to
 * the encoder it needs. The enumerations are unscoped with a fixed 32-bit base, so an enumerator
 * passes directly into the int32_t parameters and results of the interfaces, while the way back
 * needs a cast. The enumerators land straight in the tvt namespace, so a name has to be unique
 * across all of them. At the end, a constant table joins three of the enumerations:
 * findProfileEncoder takes a profile and hands back the row with its plug-in and the code to
 * report when that is missing. Nothing here holds changing state.
 */
#pragma once
// The plain 32-bit values the transcode engine exchanges: profiles, codecs, result codes and other
// choices. Their names are in foundation/TranscodeNames.h.

#include <cstdint>

namespace tvt {

// The values run from 0 to 11 without a gap. Being listed here doesn't make a profile convertible:
// only those with a row in kProfileEncoders are.
enum DeviceProfile : int32_t {
    DP_Mobile = 0,
    DP_HD1080 = 1,
    DP_HD720 = 2,
    DP_HomeTheater = 3,
    DP_TavoPrimeHD = 4,
    DP_iPhoneMP4H264 = 5,
    DP_iPadMP4H264 = 6,
    DP_TavoPrime4K_MP4 = 7,
    DP_TavoPrime4K_MKV = 8,
    DP_HEVC720 = 9,
    DP_HEVC1080 = 10,
    DP_HEVC4K = 11,
    // One past the last profile, so a range test is 0 <= p < DP_Count. A new profile goes before
    // it and raises it by one.
    DP_Count = 12,
};

// Zero is a real codec here, so a zero-filled variable reads as VC_ASP; start from VC_UNKNOWN
// where the codec isn't known yet.
enum VideoCodec : int32_t {
    VC_UNKNOWN = -1,
    VC_ASP = 0,
    VC_H264 = 1,
    VC_H263 = 2,
    VC_VC1 = 3,
    VC_TAVO = 4,
    VC_WMV = 5,
    VC_MPEG1 = 6,
    VC_MPEG2 = 7,
    VC_HEVC = 8,
    VC_MPEG4 = 9,
    VC_RM_VR = 10,
    VC_JPEG = 11,
    VC_DV = 12,
    VC_DVCPRO = 13,
    VC_Compressed = 14,
    VC_Uncompressed = 15,
    VC_Empty = 16,
    VC_Count = 17,
};

// Numbered separately from AudioType, though both name MP3 and AAC: AC_MP3 is 1 and AT_MP3 is 0.
// The compiler accepts either as an int32_t, so mixing them goes unnoticed.
enum AudioCodec : int32_t {
    AC_UNKNOWN = -1,
    AC_WAV = 0,
    AC_MP3 = 1,
    AC_AAC = 2,
    AC_AC3 = 3,
    AC_DTS = 4,
    AC_REALAUDIO = 5,
    AC_WMA = 6,
    AC_VORBIS = 7,
    AC_ADPCM = 8,
    AC_LPCM = 9,
    AC_AES3 = 10,
    AC_MULAW = 11,
    AC_GSM = 12,
    AC_MPEG1 = 13,
    AC_MPEG2 = 14,
    AC_MPEG4 = 15,
    AC_AMR = 16,
    AC_AIFF = 17,
    // Inside the counted range, unlike AC_UNKNOWN at -1, so a test for an unknown codec has to
    // consider both values.
    AC_DS_UNKNOWN = 18,
    AC_Count = 19,
};

enum SubtitleCodec : int32_t { SC_UNKNOWN = -1, SC_XSUB = 0, SC_SSA = 1, SC_TEXT = 2, SC_Count = 3 };

enum SubtitleType : int32_t {
    ST_SSA_ASS_INTERNAL = 0,
    ST_SSA_ASS_EXTERNAL = 1,
    ST_SRT_INTERNAL = 2,
    ST_SRT_EXTERNAL = 3,
    ST_XSUB = 4,
    ST_XSUBPLUS = 5,
    ST_VOBSUB = 6,
    // Belongs to SubtitleType despite its SC_ prefix; its value 7 lies outside SubtitleCodec's
    // range.
    SC_SMI_EXTERNAL = 7,
    ST_INVALID = 8,
};

// Convert between this and AudioCodec by name, never by number: AT_AAC is 1, which as an
// AudioCodec would read as AC_MP3.
enum AudioType : int32_t { AT_INVALID = -1, AT_MP3 = 0, AT_AAC = 1 };

enum ProgressItem : int32_t {
    opProgress = 0,
    opPassStepNum = 1,
    opCurrentVideoFrame = 2,
    opCurrentAudioSample = 3,
    opVideoRenderingRate = 4,
    opElapsedTime = 5,
    opRemainingTime = 6,
    opDetails = 7,
};

enum TaskPriority : int32_t { TP_Idle = 0, TP_Low = 1, TP_Normal = 2, TP_High = 3 };

// Not interchangeable with ResultCode: 1 is TS_Running here but PENDING there, and 0 is TS_Pending
// here but SUCCESS there.
enum TaskState : int32_t { TS_Pending = 0, TS_Running = 1, TS_Done = 2, TS_Failed = 3 };

enum PluginType : int32_t {
    // The default type of a PluginInfo, so an entry nobody filled in doesn't pass for a real
    // plug-in.
    UnknownPlugin = 0,
    MCTavoEncoder = 1,
    MCTavoDecoder = 2,
    MCMPEG2Decoder = 3,
    MCH264Encoder = 4,
    MCH264Decoder = 5,
    MCHEVCEncoder = 6,
    MCHEVCDecoder = 7,
    MCDolbyCodec = 8,
    MCH264MFXCodec = 9,
};

enum Acceleration : int32_t { NO_ACCELERATION = 0, OPENCL = 1, IQSV = 2, CUDA = 3 };

enum ConstraintPriority : int32_t {
    prioUnknown = 0,
    prioResolutionWidth = 1,
    prioResolutionHeight = 2,
    prioFilesize = 3,
    prioVideoBitrate = 4,
    prioAudioBitrate = 5,
    prioAudioPassThrough = 6,
    prioTrickPlayTrack = 7,
    prioAspectRatio = 8,
    prioCOUNT = 9,
};

// Bit values; a log level is a combination of them.
enum MessageLevel : int32_t {
    TAVO_NO_MSG = 0,
    // A bit of its own, not the union of the others, which would be 254. A plain mask test against
    // another level, such as 1 & 4, gives 0, so code that filters lines has to test for this bit
    // separately.
    TAVO_ALL_MSG = 1,
    // Levels combine by bitwise or: critical, error and warning together are 2 | 4 | 8 = 14.
    TAVO_CRITICAL_MSG = 2,
    TAVO_ERROR_MSG = 4,
    TAVO_WARNING_MSG = 8,
    TAVO_INFO_MSG = 16,
    TAVO_HEADER_MSG = 32,
    TAVO_DEBUG_MSG = 64,
    TAVO_PROGRESS_MSG = 128,
    TAVO_MSG_LAST = 256,
};

enum FlipMode : int32_t { flipNone = 0, flipHorizontal = 1, flipVertical = 2 };

// The values rise with quality but in uneven steps, so they can't serve as consecutive indexes.
enum HevcQualityLevel : int32_t {
    hevc_ql_fastest = 1,
    hevc_ql_fast = 8,
    hevc_ql_balanced = 15,
    hevc_ql_better = 20,
    hevc_ql_best = 30,
};

// Returned by every engine operation: 0 success, 1 pending, 2 and up errors (158 is a warning),
// -1000 to -997 general states, -1 not set.
enum ResultCode : int32_t {
    // Failures lie on both sides of zero: Aborted is -998 and ENG_ERR is 2. Compare with SUCCESS,
    // since a test for negative values would miss the ENG_ codes.
    NotAvailable = -1000,
    Working = -999,
    Aborted = -998,
    InvalidArgument = -997,
    NOT_SET = -1,
    SUCCESS = 0,
    // Distinct from Working: a running job's result is PENDING, while a wait that times out
    // answers Working.
    PENDING = 1,
    ENG_ERR = 2,
    TVMEDIA_ERR = 3,
    METADATA_ERR = 4,
    CRTL_FILE_DOES_NOT_EXIST = 5,
    CTRL_DUPLICATE_FILE = 6,
    // The numbering has gaps (7, 29 and 145 to 152), so a table indexed by code needs entries for
    // unused values.
    ENG_NOTIMPL_ERR = 8,
    ENG_RES_NOTFOUND_ERR = 9,
    ENG_OUTOFRANGE_ERR = 10,
    ENG_PROPERTYVALUE_NOTFOUND_ERR = 11,
    ENG_INVALID_TYPE_ERR = 12,
    ENG_INVALID_INPUT_ERR = 13,
    PROF_CERT_LIMIT_EXCEED = 14,
    ENG_MOVIE_INIT_ERR = 15,
    ENG_MOVIE_UNINIT_ERR = 16,
    ENG_ANALYSIS = 17,
    ENG_XSUBDLL_NOTFOUND_ERR = 18,
    ENG_XSUB_INVALIDDLL_ERR = 19,
    ENG_XSUB_TRANSCODE_ERR = 20,
    ENG_UNSUPPORTED_FILE_TYPE = 21,
    ENG_INVALID_STREAM = 22,
    ENG_INVALID_VID_STREAM = 23,
    ENG_INVALID_AUD_STREAM = 24,
    ENG_NO_VAR_FRAME_RATE = 25,
    DRM_INPUT_ERR = 26,
    ENG_NOT_COMPATIBLE = 27,
    ENG_DECODER = 28,
    ENG_NO_DV_DEC = 30,
    ENG_NO_HUFFY_DEC = 31,
    ENG_NO_XVID_DEC = 32,
    ENG_NO_TAVO_DEC = 33,
    ENG_NO_MPEG1_VIDDEC = 34,
    ENG_NO_WMV_DEC = 35,
    ENG_NO_MSMPEG4_DEC = 36,
    ENG_NO_ASF_DEC = 37,
    ENG_NO_MPEG2_VIDDEC = 38,
    ENG_NO_MJPEG_DEC = 39,
    ENG_NO_ADPCM_AUDDEC = 40,
    ENG_NO_LPCM_DEC = 41,
    ENG_NO_GSM_AUDDEC = 42,
    ENG_NO_MPEG1_AUDDEC = 43,
    ENG_NO_MPEG2_AUDDEC = 44,
    ENG_NO_WMA_AUDDEC = 45,
    ENG_NO_ULAW_AUDDEC = 46,
    ENG_NO_AAC_AUDDEC = 47,
    ENG_NO_MP3_DEC = 48,
    ENG_NO_AC3_DEC_DO_PASSTHROUGH = 49,
    ENG_NO_AC3_DEC = 50,
    ENG_NO_QUICKTIME_DEC = 51,
    ENG_NO_ASP_DEC = 52,
    ENG_NO_H264_DEC = 53,
    ENG_NO_HEVC_DEC = 54,
    ENG_NO_TAVO_ENC = 55,
    ENG_NO_MP3_ENC = 56,
    ENG_NO_AAC_ENC = 57,
    ENG_NO_ENCODER_AUD = 58,
    ENG_NO_ENCODER_VID = 59,
    ENG_NO_ASP_ENC = 60,
    ENG_NO_H264_ENC = 61,
    ENG_NO_HEVC_ENC = 62,
    ENG_DEC_ADD_ERR = 63,
    ENG_DECODER_CONN_ERR = 64,
    ENG_TAVO_DEC_CONFIG_ERR = 65,
    ENG_MPEG2_DEC_CONN_ERR = 66,
    ENG_AC3_DEC_CONN_ERR = 67,
    ENG_AAC_AUDDEC_ADD_ERR = 68,
    ENG_AAC_AUDDEC_CONN_ERR = 69,
    ENG_AAC_AUDDEC_CONFIG_ERR = 70,
    ENG_H264_VIDDEC_ADD_ERR = 71,
    ENG_H264_VIDDEC_CONN_ERR = 72,
    ENG_H264_VIDDEC_CONFIG_ERR = 73,
    ENG_ENC_CONN_ERR = 74,
    ENG_TAVO_ENC_ADD_ERR = 75,
    ENG_TAVO_ENC_CONN_ERR = 76,
    ENG_TAVO_ENC_CONFIG_ERR = 77,
    ENG_TAVO2_ENC_ADD_ERR = 78,
    ENG_TAVO2_ENC_CONN_ERR = 79,
    ENG_TAVO2_ENC_CONFIG_ERR = 80,
    ENG_MP3_ENC_ADD_ERR = 81,
    ENG_MP3_ENC_CONN_ERR = 82,
    ENG_MP3_ENC_CONFIG_ERR = 83,
    ENG_AAC_ENC_ADD_ERR = 84,
    ENG_AAC_ENC_CONN_ERR = 85,
    ENG_AAC_ENC_CONFIG_ERR = 86,
    ENG_MUX_CREATE_ERR = 87,
    ENG_MUX_ADD_ERR = 88,
    ENG_MUX_CONN_ERR = 89,
    ENG_MUX_CONFIG_ERR = 90,
    ENG_CONTROLLER_ERR = 91,
    ENG_PLUG_CREATE_ERR = 92,
    ENG_PLUG_ADD_ERR = 93,
    ENG_PLUG_CONN_ERR = 94,
    ENG_PLUG_CONFIG_ERR = 95,
    ENG_VIDFRAMECOUNTER_CREATE_ERR = 96,
    ENG_VIDFRAMECOUNTER_ADD_ERR = 97,
    ENG_VIDFRAMECOUNTER_CONN_ERR = 98,
    ENG_VIDFRAMEANALYZER_CREATE_ERR = 99,
    ENG_VIDFRAMEANALYZER_ADD_ERR = 100,
    ENG_VIDFRAMEANALYZER_CONN_ERR = 101,
    ENG_COLORSPACE_CREATE_ERR = 102,
    ENG_COLORSPACE_CONN_ERR = 103,
    ENG_RESYNC_CREATE_ERR = 104,
    ENG_RESYNC_ADD_ERR = 105,
    ENG_RESYNC_CONN_ERR = 106,
    ENG_RESYNC_CONFIG_ERR = 107,
    ENG_TAVOIMAGESCALER_CREATE_ERR = 108,
    ENG_TAVOIMAGESCALER_ADD_ERR = 109,
    ENG_TAVOIMAGESCALER_CONN_ERR = 110,
    ENG_TAVOIMAGESCALER_CONFIG_ERR = 111,
    ENG_SOURCE_FILTER_ADD_ERR = 112,
    ENG_MULTIFILE_READER_CREATE_ERR = 113,
    ENG_MULTIFILE_READER_ADD_ERR = 114,
    ENG_MULTIFILE_READER_CONFIG_ERR = 115,
    ENG_ASF_READER_CREATE_ERR = 116,
    ENG_ASF_READER_ADD_ERR = 117,
    ENG_ASF_READER_CONFIG_ERR = 118,
    ENG_AVS_READER_CREATE_ERR = 119,
    ENG_AVS_READER_ADD_ERR = 120,
    ENG_AVS_READER_CONFIG_ERR = 121,
    ENG_MPEG_SPLITTER_CREATE_ERR = 122,
    ENG_MPEG_SPLITTER_ADD_ERR = 123,
    ENG_MPEG_SPLITTER_CONN_ERR = 124,
    ENG_MPEG_SPLITTER_CONFIG_ERR = 125,
    ENG_MPEG1_SPLITTER_CREATE_ERR = 126,
    ENG_MPEG1_SPLITTER_ADD_ERR = 127,
    ENG_MPEG2_SPLITTER_CREATE_ERR = 128,
    ENG_MPEG2_SPLITTER_ADD_ERR = 129,
    ENG_AVI_SPLITTER_CREATE_ERR = 130,
    ENG_AVI_SPLITTER_ADD_ERR = 131,
    ENG_AVI_SPLITTER_CONN_ERR = 132,
    ENG_DV_SPLITTER_CREATE_ERR = 133,
    ENG_DV_SPLITTER_ADD_ERR = 134,
    ENG_DV_SPLITTER_CONN_ERR = 135,
    ENG_MKV_SPLITTER_CREATE_ERR = 136,
    ENG_MKV_SPLITTER_ADD_ERR = 137,
    ENG_MKV_SPLITTER_CONN_ERR = 138,
    ENG_MKV_SPLITTER_CONFIG_ERR = 139,
    ENG_WRITING_ERROR = 140,
    ODD_RESOLUTION_INPUT_ERR = 141,
    ENG_NO_REALMEDIA_DEC = 142,
    ENG_DEMUXER_CREATE_ERR = 143,
    ENG_VC1_DEC_CREATE_ERR = 144,
    Combine_impossible_different_Width_Height_FPS = 153,
    Combine_impossible_different_AudioTrackCount = 154,
    Combine_impossible_different_ChannelCount_SampleRate_BitsPerSample = 155,
    ENG_NO_WINDOWS_MEDIA_RUNTIME_ERR = 156,
    ENG_DUPLICATE_FILE_ERR = 157,
    // Non-zero although only a warning, so a plain comparison with SUCCESS treats it as a failure.
    ENG_DUPLICATE_CHAINFILE_WARN = 158,
    CRTL_FILE_PERMISSION_DENIED = 159,
    Combine_impossible_different_VideoAngle = 160,
};

// The video encoder each profile needs, as a plug-in of the engine's list, and the code a job reports
// without it: the engine checks it when a job starts, callers before they start one.
struct ProfileEncoder {
    // Kept as int32_t, like the interface parameters, so a caller's raw number compares without a
    // cast.
    int32_t profile;      // DeviceProfile
    int32_t plugin;       // PluginType
    int32_t missingCode;  // ResultCode
};

// Holds one row per profile; the search stops at the first match, so a second row for the same
// profile would never be found. Two profiles share the MCTavoEncoder plug-in, hence a plug-in
// doesn't identify a profile.
inline constexpr ProfileEncoder kProfileEncoders[] = {
    {DP_HD1080, MCTavoEncoder, ENG_NO_ASP_ENC},
    {DP_HomeTheater, MCTavoEncoder, ENG_NO_ASP_ENC},
    {DP_TavoPrimeHD, MCH264Encoder, ENG_NO_H264_ENC},
};

// Null for a profile the engine doesn't convert for.
constexpr const ProfileEncoder *findProfileEncoder(int32_t profile)
{
    // Iterates by reference because the address of the row is returned: a copy would be gone once
    // the function ends, whereas the table lasts as long as the program. DP_HomeTheater (3)
    // matches the second row and yields MCTavoEncoder with ENG_NO_ASP_ENC.
    for (const ProfileEncoder &e : kProfileEncoders)
        if (e.profile == profile)
            return &e;
    // Reached by listed profiles without a row, such as DP_HEVC720 (9), as well as by numbers
    // outside the enumeration, such as -1 or 12. Callers have to test the pointer before reading
    // it.
    return nullptr;
}

}  // namespace tvt
