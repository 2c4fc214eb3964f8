/*
 * Checks the text that enumText gives for engine enumeration values and which result codes count
 * as success. The names are table driven: each row carries a raw number, the expected text and a
 * function that casts the number to the right enumeration before asking for its name. The success
 * check instead walks a whole range of codes in a loop.
 */
#include "foundation/TranscodeNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row of the table. The enumeration's name serves only the failure message; the function in
// text decides which enumeration is really tested, so the two must be kept in step by hand.
struct NameCase {
    const char *enumeration;
    int32_t value;
    const char *name;
    // Hides the enumeration type, so that rows for different enumerations fit in one array and one
    // parameterised test.
    std::function<const char *(int32_t)> text;
};

// E cannot be deduced, so each row names it explicitly. The returned function takes a plain
// number, which lets a row ask for values that have no enumerator, such as 13 for DeviceProfile.
template <class E>
std::function<const char *(int32_t)> nameOf()
{
    return [](int32_t v) { return tvt::enumText(static_cast<E>(v)); };
}

class TranscodeNames : public testing::TestWithParam<NameCase> {};

TEST_P(TranscodeNames, NameOfValue)
{
    const NameCase &c = GetParam();
    // Compares the characters, not the pointers, so it does not matter where enumText keeps its
    // strings. The streamed text identifies the row, as the generated test names carry only an
    // index.
    EXPECT_STREQ(c.name, c.text(c.value)) << c.enumeration << " " << c.value;
}

// Ends of each range, the values just outside, gaps between named values and the odd spellings.
const NameCase kCases[] = {
    {"DeviceProfile", 0, "DP_Mobile", nameOf<tvt::DeviceProfile>()},
    {"DeviceProfile", 4, "DP_TavoPrimeHD", nameOf<tvt::DeviceProfile>()},
    {"DeviceProfile", 12, "_DP_count_", nameOf<tvt::DeviceProfile>()},
    {"DeviceProfile", 13, "Invalid value", nameOf<tvt::DeviceProfile>()},
    {"DeviceProfile", -1, "Invalid value", nameOf<tvt::DeviceProfile>()},
    {"VideoCodec", -1, "VC_UNKNOWN", nameOf<tvt::VideoCodec>()},
    {"VideoCodec", -2, "Invalid value", nameOf<tvt::VideoCodec>()},
    {"VideoCodec", 8, "VC_HEVC", nameOf<tvt::VideoCodec>()},
    {"VideoCodec", 17, "_VC_count_", nameOf<tvt::VideoCodec>()},
    {"VideoCodec", 18, "Invalid value", nameOf<tvt::VideoCodec>()},
    {"AudioCodec", -1, "AC_UNKNOWN", nameOf<tvt::AudioCodec>()},
    {"AudioCodec", 1, "AC_MP3", nameOf<tvt::AudioCodec>()},
    {"AudioCodec", 18, "AC_DS_UNKNOWN", nameOf<tvt::AudioCodec>()},
    {"AudioCodec", 19, "_AC_count_", nameOf<tvt::AudioCodec>()},
    {"AudioCodec", 20, "Invalid value", nameOf<tvt::AudioCodec>()},
    {"SubtitleCodec", -1, "SC_UNKNOWN", nameOf<tvt::SubtitleCodec>()},
    {"SubtitleCodec", 3, "_SC_count_", nameOf<tvt::SubtitleCodec>()},
    {"SubtitleType", 7, "SC_SMI_EXTERNAL", nameOf<tvt::SubtitleType>()},
    {"SubtitleType", 8, "ST_INVALID", nameOf<tvt::SubtitleType>()},
    {"SubtitleType", 9, "Invalid value", nameOf<tvt::SubtitleType>()},
    {"AudioType", -1, "AT_INVALID", nameOf<tvt::AudioType>()},
    {"AudioType", 1, "AT_AAC", nameOf<tvt::AudioType>()},
    {"AudioType", 2, "Invalid value", nameOf<tvt::AudioType>()},
    {"ProgressItem", 0, "opProgress", nameOf<tvt::ProgressItem>()},
    {"ProgressItem", 7, "opDetails", nameOf<tvt::ProgressItem>()},
    {"TaskPriority", 3, "TP_High", nameOf<tvt::TaskPriority>()},
    {"TaskState", 1, "TS_Running", nameOf<tvt::TaskState>()},
    {"TaskState", 4, "Invalid value", nameOf<tvt::TaskState>()},
    {"PluginType", 0, "UnknownPlugin", nameOf<tvt::PluginType>()},
    {"PluginType", 9, "MCH264MFXCodec", nameOf<tvt::PluginType>()},
    {"PluginType", 10, "Invalid value", nameOf<tvt::PluginType>()},
    {"Acceleration", 3, "CUDA", nameOf<tvt::Acceleration>()},
    {"ConstraintPriority", 9, "prioCOUNT", nameOf<tvt::ConstraintPriority>()},
    {"MessageLevel", 0, "TAVO_NO_MSG", nameOf<tvt::MessageLevel>()},
    {"MessageLevel", 3, "Invalid value", nameOf<tvt::MessageLevel>()},
    {"MessageLevel", 8, "TAVO_WARNING_MSG", nameOf<tvt::MessageLevel>()},
    {"MessageLevel", 256, "TAVO_MSG_LAST", nameOf<tvt::MessageLevel>()},
    {"FlipMode", 2, "flipVertical", nameOf<tvt::FlipMode>()},
    {"HevcQualityLevel", 1, "hevc_ql_fastest", nameOf<tvt::HevcQualityLevel>()},
    {"HevcQualityLevel", 2, "Invalid value", nameOf<tvt::HevcQualityLevel>()},
    {"HevcQualityLevel", 30, "hevc_ql_best", nameOf<tvt::HevcQualityLevel>()},
    {"ResultCode", -1000, "NotAvailable", nameOf<tvt::ResultCode>()},
    {"ResultCode", -997, "InvalidArgument", nameOf<tvt::ResultCode>()},
    {"ResultCode", -996, "Invalid value", nameOf<tvt::ResultCode>()},
    {"ResultCode", -1, "NOT_SET", nameOf<tvt::ResultCode>()},
    {"ResultCode", 5, "CRTL_FILE_DOES_NOT_EXIST", nameOf<tvt::ResultCode>()},
    {"ResultCode", 6, "CTRL_DUPLICATE_FILE", nameOf<tvt::ResultCode>()},
    {"ResultCode", 7, "Invalid value", nameOf<tvt::ResultCode>()},
    {"ResultCode", 29, "Invalid value", nameOf<tvt::ResultCode>()},
    {"ResultCode", 53, "ENG_NO_H264_DEC", nameOf<tvt::ResultCode>()},
    {"ResultCode", 61, "ENG_NO_H264_ENC", nameOf<tvt::ResultCode>()},
    {"ResultCode", 145, "Invalid value", nameOf<tvt::ResultCode>()},
    {"ResultCode", 155, "Combine_impossible_different_ChannelCount_SampleRate_BitsPerSample",
     nameOf<tvt::ResultCode>()},
    {"ResultCode", 160, "Combine_impossible_different_VideoAngle", nameOf<tvt::ResultCode>()},
    {"ResultCode", 161, "Invalid value", nameOf<tvt::ResultCode>()},
};

// A new row in kCases becomes a test of its own here; nothing else has to be registered.
INSTANTIATE_TEST_SUITE_P(Values, TranscodeNames, testing::ValuesIn(kCases));

TEST(TranscodeNamesSuccess, OnlySuccessAndTheDuplicateChainWarningAreSuccess)
{
    // The range starts one below the lowest named code in the table, -1000, and runs past the
    // highest, 160, so it also covers numbers without a name. Warnings and errors alike must be
    // refused: 157 and 159 are not success although 158 is. The streamed code shows which number
    // failed.
    for (int32_t code = -1001; code <= 200; ++code)
        EXPECT_EQ(code == 0 || code == 158, tvt::isSuccessCode(code)) << code;
}

}  // namespace
