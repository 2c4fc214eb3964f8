/*
 * Turns enum values of the transcoding code into text by binary search in one constant table per
 * enum. Each enumText overload picks its table by the argument's type and passes the value to
 * lookup, which returns the name or kInvalid. The results point to string constants, so they are
 * never null, live as long as the program and mustn't be freed. Nothing here changes state, so
 * calls from several threads don't disturb one another. isSuccessCode stands apart from the tables
 * and compares a raw code with two constants.
 */
#include "foundation/TranscodeNames.h"

#include <algorithm>
#include <iterator>

namespace tvt {
namespace {

// One table row; holding the value as int32_t instead of an enum type lets a single lookup
// template serve all the tables.
struct Named {
    int32_t value;
    const char *name;
};

// Returned for a value without a row, so callers can print the result without a null check; the
// text doesn't tell which value was passed.
const char kInvalid[] = "Invalid value";

// Tables are sorted by value; a value between two entries has no name.
template <size_t N>
const char *lookup(const Named (&table)[N], int32_t value)
{
    const Named *end = table + N;
    // Finds the first row whose value isn't below the one sought, in about eight steps for the
    // longest table. This holds only while rows ascend by value: a row in the wrong place can hide
    // itself and others. N comes from the array, so a new row needs no count changed.
    const Named *it = std::lower_bound(table, end, value, [](const Named &n, int32_t v) { return n.value < v; });
    // The row found may belong to a larger value, hence the equality test; end is ruled out first
    // because there is no row to read there. For a result code of 7 the search stops at the row
    // for 8, for 161 it stops at end, and both give kInvalid.
    return it != end && it->value == value ? it->name : kInvalid;
}

// The last row is a count marker: 12 follows the twelve profiles 0 to 11. It is found like any
// other row, so 12 gives "_DP_count_" and 13 gives kInvalid.
const Named kDeviceProfileNames[] = {
    {0, "DP_Mobile"},
    {1, "DP_HD1080"},
    {2, "DP_HD720"},
    {3, "DP_HomeTheater"},
    {4, "DP_TavoPrimeHD"},
    {5, "DP_iPhoneMP4H264"},
    {6, "DP_iPadMP4H264"},
    {7, "DP_TavoPrime4K_MP4"},
    {8, "DP_TavoPrime4K_MKV"},
    {9, "DP_HEVC720"},
    {10, "DP_HEVC1080"},
    {11, "DP_HEVC4K"},
    {12, "_DP_count_"},
};

// The row for -1 has to stay first because the comparison is signed. Codecs run from 0 to 16 and
// the marker is 17, so -1 reads "VC_UNKNOWN" while -2 or 18 reads "Invalid value".
const Named kVideoCodecNames[] = {
    {-1, "VC_UNKNOWN"},
    {0, "VC_ASP"},
    {1, "VC_H264"},
    {2, "VC_H263"},
    {3, "VC_VC1"},
    {4, "VC_TAVO"},
    {5, "VC_WMV"},
    {6, "VC_MPEG1"},
    {7, "VC_MPEG2"},
    {8, "VC_HEVC"},
    {9, "VC_MPEG4"},
    {10, "VC_RM_VR"},
    {11, "VC_JPEG"},
    {12, "VC_DV"},
    {13, "VC_DVCPRO"},
    {14, "VC_Compressed"},
    {15, "VC_Uncompressed"},
    {16, "VC_Empty"},
    {17, "_VC_count_"},
};

// Laid out like the video codecs, with 19 codecs from 0 to 18 and the marker at 19. "AC_UNKNOWN"
// (-1) and "AC_DS_UNKNOWN" (18) are separate values.
const Named kAudioCodecNames[] = {
    {-1, "AC_UNKNOWN"},
    {0, "AC_WAV"},
    {1, "AC_MP3"},
    {2, "AC_AAC"},
    {3, "AC_AC3"},
    {4, "AC_DTS"},
    {5, "AC_REALAUDIO"},
    {6, "AC_WMA"},
    {7, "AC_VORBIS"},
    {8, "AC_ADPCM"},
    {9, "AC_LPCM"},
    {10, "AC_AES3"},
    {11, "AC_MULAW"},
    {12, "AC_GSM"},
    {13, "AC_MPEG1"},
    {14, "AC_MPEG2"},
    {15, "AC_MPEG4"},
    {16, "AC_AMR"},
    {17, "AC_AIFF"},
    {18, "AC_DS_UNKNOWN"},
    {19, "_AC_count_"},
};

const Named kSubtitleCodecNames[] = {
    {-1, "SC_UNKNOWN"},
    {0, "SC_XSUB"},
    {1, "SC_SSA"},
    {2, "SC_TEXT"},
    {3, "_SC_count_"},
};

// 8 has the name "ST_INVALID", which differs from the "Invalid value" of a number with no row. -1
// gives the latter here, whereas in kAudioTypeNames it is a named row.
const Named kSubtitleTypeNames[] = {
    {0, "ST_SSA_ASS_INTERNAL"},
    {1, "ST_SSA_ASS_EXTERNAL"},
    {2, "ST_SRT_INTERNAL"},
    {3, "ST_SRT_EXTERNAL"},
    {4, "ST_XSUB"},
    {5, "ST_XSUBPLUS"},
    {6, "ST_VOBSUB"},
    {7, "SC_SMI_EXTERNAL"},
    {8, "ST_INVALID"},
};

const Named kAudioTypeNames[] = {
    {-1, "AT_INVALID"},
    {0, "AT_MP3"},
    {1, "AT_AAC"},
};

// No count marker ends this table, so 8 already gives kInvalid.
const Named kProgressItemNames[] = {
    {0, "opProgress"},
    {1, "opPassStepNum"},
    {2, "opCurrentVideoFrame"},
    {3, "opCurrentAudioSample"},
    {4, "opVideoRenderingRate"},
    {5, "opElapsedTime"},
    {6, "opRemainingTime"},
    {7, "opDetails"},
};

const Named kTaskPriorityNames[] = {
    {0, "TP_Idle"},
    {1, "TP_Low"},
    {2, "TP_Normal"},
    {3, "TP_High"},
};

const Named kTaskStateNames[] = {
    {0, "TS_Pending"},
    {1, "TS_Running"},
    {2, "TS_Done"},
    {3, "TS_Failed"},
};

// 0 is a named value and reads "UnknownPlugin"; a number outside the table, such as 10, gives
// kInvalid instead.
const Named kPluginTypeNames[] = {
    {0, "UnknownPlugin"},
    {1, "MCTavoEncoder"},
    {2, "MCTavoDecoder"},
    {3, "MCMPEG2Decoder"},
    {4, "MCH264Encoder"},
    {5, "MCH264Decoder"},
    {6, "MCHEVCEncoder"},
    {7, "MCHEVCDecoder"},
    {8, "MCDolbyCodec"},
    {9, "MCH264MFXCodec"},
};

const Named kAccelerationNames[] = {
    {0, "NO_ACCELERATION"},
    {1, "OPENCL"},
    {2, "IQSV"},
    {3, "CUDA"},
};

// prioCOUNT is 9 because it counts prioUnknown as well as the eight priorities 1 to 8.
const Named kConstraintPriorityNames[] = {
    {0, "prioUnknown"},
    {1, "prioResolutionWidth"},
    {2, "prioResolutionHeight"},
    {3, "prioFilesize"},
    {4, "prioVideoBitrate"},
    {5, "prioAudioBitrate"},
    {6, "prioAudioPassThrough"},
    {7, "prioTrickPlayTrack"},
    {8, "prioAspectRatio"},
    {9, "prioCOUNT"},
};

// Above 0 the values are single bits, and combinations have no names. A mask such as 6, made of 2
// and 4, stops at the row for 8 and gives kInvalid; to print a mask, look up its bits one by one.
const Named kMessageLevelNames[] = {
    {0, "TAVO_NO_MSG"},
    {1, "TAVO_ALL_MSG"},
    {2, "TAVO_CRITICAL_MSG"},
    {4, "TAVO_ERROR_MSG"},
    {8, "TAVO_WARNING_MSG"},
    {16, "TAVO_INFO_MSG"},
    {32, "TAVO_HEADER_MSG"},
    {64, "TAVO_DEBUG_MSG"},
    {128, "TAVO_PROGRESS_MSG"},
    {256, "TAVO_MSG_LAST"},
};

const Named kFlipModeNames[] = {
    {0, "flipNone"},
    {1, "flipHorizontal"},
    {2, "flipVertical"},
};

// The levels are sparse and a value isn't rounded to a neighbour: 15 gives "hevc_ql_balanced", but
// 16 stops at the row for 20 and gives kInvalid, as do 0 and 31.
const Named kHevcQualityLevelNames[] = {
    {1, "hevc_ql_fastest"},
    {8, "hevc_ql_fast"},
    {15, "hevc_ql_balanced"},
    {20, "hevc_ql_better"},
    {30, "hevc_ql_best"},
};

// Negative codes come first in signed order, from -1000 up to -1. Within the table's range, 7, 29,
// 145 to 152 and the numbers between -997 and -1 have no row and give kInvalid. A new code has to
// go in at its sorted place, for example 145 right after 144 and not behind 160.
const Named kResultCodeNames[] = {
    {-1000, "NotAvailable"},
    {-999, "Working"},
    {-998, "Aborted"},
    {-997, "InvalidArgument"},
    {-1, "NOT_SET"},
    {0, "SUCCESS"},
    {1, "PENDING"},
    {2, "ENG_ERR"},
    {3, "TVMEDIA_ERR"},
    {4, "METADATA_ERR"},
    {5, "CRTL_FILE_DOES_NOT_EXIST"},
    {6, "CTRL_DUPLICATE_FILE"},
    {8, "ENG_NOTIMPL_ERR"},
    {9, "ENG_RES_NOTFOUND_ERR"},
    {10, "ENG_OUTOFRANGE_ERR"},
    {11, "ENG_PROPERTYVALUE_NOTFOUND_ERR"},
    {12, "ENG_INVALID_TYPE_ERR"},
    {13, "ENG_INVALID_INPUT_ERR"},
    {14, "PROF_CERT_LIMIT_EXCEED"},
    {15, "ENG_MOVIE_INIT_ERR"},
    {16, "ENG_MOVIE_UNINIT_ERR"},
    {17, "ENG_ANALYSIS"},
    {18, "ENG_XSUBDLL_NOTFOUND_ERR"},
    {19, "ENG_XSUB_INVALIDDLL_ERR"},
    {20, "ENG_XSUB_TRANSCODE_ERR"},
    {21, "ENG_UNSUPPORTED_FILE_TYPE"},
    {22, "ENG_INVALID_STREAM"},
    {23, "ENG_INVALID_VID_STREAM"},
    {24, "ENG_INVALID_AUD_STREAM"},
    {25, "ENG_NO_VAR_FRAME_RATE"},
    {26, "DRM_INPUT_ERR"},
    {27, "ENG_NOT_COMPATIBLE"},
    {28, "ENG_DECODER"},
    {30, "ENG_NO_DV_DEC"},
    {31, "ENG_NO_HUFFY_DEC"},
    {32, "ENG_NO_XVID_DEC"},
    {33, "ENG_NO_TAVO_DEC"},
    {34, "ENG_NO_MPEG1_VIDDEC"},
    {35, "ENG_NO_WMV_DEC"},
    {36, "ENG_NO_MSMPEG4_DEC"},
    {37, "ENG_NO_ASF_DEC"},
    {38, "ENG_NO_MPEG2_VIDDEC"},
    {39, "ENG_NO_MJPEG_DEC"},
    {40, "ENG_NO_ADPCM_AUDDEC"},
    {41, "ENG_NO_LPCM_DEC"},
    {42, "ENG_NO_GSM_AUDDEC"},
    {43, "ENG_NO_MPEG1_AUDDEC"},
    {44, "ENG_NO_MPEG2_AUDDEC"},
    {45, "ENG_NO_WMA_AUDDEC"},
    {46, "ENG_NO_ULAW_AUDDEC"},
    {47, "ENG_NO_AAC_AUDDEC"},
    {48, "ENG_NO_MP3_DEC"},
    {49, "ENG_NO_AC3_DEC_DO_PASSTHROUGH"},
    {50, "ENG_NO_AC3_DEC"},
    {51, "ENG_NO_QUICKTIME_DEC"},
    {52, "ENG_NO_ASP_DEC"},
    {53, "ENG_NO_H264_DEC"},
    {54, "ENG_NO_HEVC_DEC"},
    {55, "ENG_NO_TAVO_ENC"},
    {56, "ENG_NO_MP3_ENC"},
    {57, "ENG_NO_AAC_ENC"},
    {58, "ENG_NO_ENCODER_AUD"},
    {59, "ENG_NO_ENCODER_VID"},
    {60, "ENG_NO_ASP_ENC"},
    {61, "ENG_NO_H264_ENC"},
    {62, "ENG_NO_HEVC_ENC"},
    {63, "ENG_DEC_ADD_ERR"},
    {64, "ENG_DECODER_CONN_ERR"},
    {65, "ENG_TAVO_DEC_CONFIG_ERR"},
    {66, "ENG_MPEG2_DEC_CONN_ERR"},
    {67, "ENG_AC3_DEC_CONN_ERR"},
    {68, "ENG_AAC_AUDDEC_ADD_ERR"},
    {69, "ENG_AAC_AUDDEC_CONN_ERR"},
    {70, "ENG_AAC_AUDDEC_CONFIG_ERR"},
    {71, "ENG_H264_VIDDEC_ADD_ERR"},
    {72, "ENG_H264_VIDDEC_CONN_ERR"},
    {73, "ENG_H264_VIDDEC_CONFIG_ERR"},
    {74, "ENG_ENC_CONN_ERR"},
    {75, "ENG_TAVO_ENC_ADD_ERR"},
    {76, "ENG_TAVO_ENC_CONN_ERR"},
    {77, "ENG_TAVO_ENC_CONFIG_ERR"},
    {78, "ENG_TAVO2_ENC_ADD_ERR"},
    {79, "ENG_TAVO2_ENC_CONN_ERR"},
    {80, "ENG_TAVO2_ENC_CONFIG_ERR"},
    {81, "ENG_MP3_ENC_ADD_ERR"},
    {82, "ENG_MP3_ENC_CONN_ERR"},
    {83, "ENG_MP3_ENC_CONFIG_ERR"},
    {84, "ENG_AAC_ENC_ADD_ERR"},
    {85, "ENG_AAC_ENC_CONN_ERR"},
    {86, "ENG_AAC_ENC_CONFIG_ERR"},
    {87, "ENG_MUX_CREATE_ERR"},
    {88, "ENG_MUX_ADD_ERR"},
    {89, "ENG_MUX_CONN_ERR"},
    {90, "ENG_MUX_CONFIG_ERR"},
    {91, "ENG_CONTROLLER_ERR"},
    {92, "ENG_PLUG_CREATE_ERR"},
    {93, "ENG_PLUG_ADD_ERR"},
    {94, "ENG_PLUG_CONN_ERR"},
    {95, "ENG_PLUG_CONFIG_ERR"},
    {96, "ENG_VIDFRAMECOUNTER_CREATE_ERR"},
    {97, "ENG_VIDFRAMECOUNTER_ADD_ERR"},
    {98, "ENG_VIDFRAMECOUNTER_CONN_ERR"},
    {99, "ENG_VIDFRAMEANALYZER_CREATE_ERR"},
    {100, "ENG_VIDFRAMEANALYZER_ADD_ERR"},
    {101, "ENG_VIDFRAMEANALYZER_CONN_ERR"},
    {102, "ENG_COLORSPACE_CREATE_ERR"},
    {103, "ENG_COLORSPACE_CONN_ERR"},
    {104, "ENG_RESYNC_CREATE_ERR"},
    {105, "ENG_RESYNC_ADD_ERR"},
    {106, "ENG_RESYNC_CONN_ERR"},
    {107, "ENG_RESYNC_CONFIG_ERR"},
    {108, "ENG_TAVOIMAGESCALER_CREATE_ERR"},
    {109, "ENG_TAVOIMAGESCALER_ADD_ERR"},
    {110, "ENG_TAVOIMAGESCALER_CONN_ERR"},
    {111, "ENG_TAVOIMAGESCALER_CONFIG_ERR"},
    {112, "ENG_SOURCE_FILTER_ADD_ERR"},
    {113, "ENG_MULTIFILE_READER_CREATE_ERR"},
    {114, "ENG_MULTIFILE_READER_ADD_ERR"},
    {115, "ENG_MULTIFILE_READER_CONFIG_ERR"},
    {116, "ENG_ASF_READER_CREATE_ERR"},
    {117, "ENG_ASF_READER_ADD_ERR"},
    {118, "ENG_ASF_READER_CONFIG_ERR"},
    {119, "ENG_AVS_READER_CREATE_ERR"},
    {120, "ENG_AVS_READER_ADD_ERR"},
    {121, "ENG_AVS_READER_CONFIG_ERR"},
    {122, "ENG_MPEG_SPLITTER_CREATE_ERR"},
    {123, "ENG_MPEG_SPLITTER_ADD_ERR"},
    {124, "ENG_MPEG_SPLITTER_CONN_ERR"},
    {125, "ENG_MPEG_SPLITTER_CONFIG_ERR"},
    {126, "ENG_MPEG1_SPLITTER_CREATE_ERR"},
    {127, "ENG_MPEG1_SPLITTER_ADD_ERR"},
    {128, "ENG_MPEG2_SPLITTER_CREATE_ERR"},
    {129, "ENG_MPEG2_SPLITTER_ADD_ERR"},
    {130, "ENG_AVI_SPLITTER_CREATE_ERR"},
    {131, "ENG_AVI_SPLITTER_ADD_ERR"},
    {132, "ENG_AVI_SPLITTER_CONN_ERR"},
    {133, "ENG_DV_SPLITTER_CREATE_ERR"},
    {134, "ENG_DV_SPLITTER_ADD_ERR"},
    {135, "ENG_DV_SPLITTER_CONN_ERR"},
    {136, "ENG_MKV_SPLITTER_CREATE_ERR"},
    {137, "ENG_MKV_SPLITTER_ADD_ERR"},
    {138, "ENG_MKV_SPLITTER_CONN_ERR"},
    {139, "ENG_MKV_SPLITTER_CONFIG_ERR"},
    {140, "ENG_WRITING_ERROR"},
    {141, "ODD_RESOLUTION_INPUT_ERR"},
    {142, "ENG_NO_REALMEDIA_DEC"},
    {143, "ENG_DEMUXER_CREATE_ERR"},
    {144, "ENG_VC1_DEC_CREATE_ERR"},
    {153, "Combine_impossible_different_Width_Height_FPS"},
    {154, "Combine_impossible_different_AudioTrackCount"},
    {155, "Combine_impossible_different_ChannelCount_SampleRate_BitsPerSample"},
    {156, "ENG_NO_WINDOWS_MEDIA_RUNTIME_ERR"},
    {157, "ENG_DUPLICATE_FILE_ERR"},
    {158, "ENG_DUPLICATE_CHAINFILE_WARN"},
    {159, "CRTL_FILE_PERMISSION_DENIED"},
    {160, "Combine_impossible_different_VideoAngle"},
};

}  // namespace

// The argument converts to int32_t implicitly, which works for unscoped enums; a scoped one would
// need a cast. A further enum needs both a table and an overload here.
const char *enumText(DeviceProfile value) { return lookup(kDeviceProfileNames, value); }
const char *enumText(VideoCodec value) { return lookup(kVideoCodecNames, value); }
const char *enumText(AudioCodec value) { return lookup(kAudioCodecNames, value); }
const char *enumText(SubtitleCodec value) { return lookup(kSubtitleCodecNames, value); }
const char *enumText(SubtitleType value) { return lookup(kSubtitleTypeNames, value); }
const char *enumText(AudioType value) { return lookup(kAudioTypeNames, value); }
const char *enumText(ProgressItem value) { return lookup(kProgressItemNames, value); }
const char *enumText(TaskPriority value) { return lookup(kTaskPriorityNames, value); }
const char *enumText(TaskState value) { return lookup(kTaskStateNames, value); }
const char *enumText(PluginType value) { return lookup(kPluginTypeNames, value); }
const char *enumText(Acceleration value) { return lookup(kAccelerationNames, value); }
const char *enumText(ConstraintPriority value) { return lookup(kConstraintPriorityNames, value); }
const char *enumText(MessageLevel value) { return lookup(kMessageLevelNames, value); }
const char *enumText(FlipMode value) { return lookup(kFlipModeNames, value); }
const char *enumText(HevcQualityLevel value) { return lookup(kHevcQualityLevelNames, value); }
const char *enumText(ResultCode value) { return lookup(kResultCodeNames, value); }

// The duplicate-chain-file warning, 158 in kResultCodeNames, counts as success, so a plain test
// for zero would wrongly reject it. PENDING (1) and Working (-999) give false, so false alone
// doesn't mean that the work has failed.
bool isSuccessCode(int32_t code)
{
    return code == SUCCESS || code == ENG_DUPLICATE_CHAINFILE_WARN;
}

}  // namespace tvt
