#pragma once
// Names of the transcode engine's values, for diagnostics: enumText gives the name of a value, or
// "Invalid value" for one without a name. The texts are static; the functions are safe on any thread.

#include "platform/transcode/TranscodeTypes.h"

namespace tvt {

const char *enumText(DeviceProfile value);
const char *enumText(VideoCodec value);
const char *enumText(AudioCodec value);
const char *enumText(SubtitleCodec value);
const char *enumText(SubtitleType value);
const char *enumText(AudioType value);
const char *enumText(ProgressItem value);
const char *enumText(TaskPriority value);
const char *enumText(TaskState value);
const char *enumText(PluginType value);
const char *enumText(Acceleration value);
const char *enumText(ConstraintPriority value);
const char *enumText(MessageLevel value);
const char *enumText(FlipMode value);
const char *enumText(HevcQualityLevel value);
const char *enumText(ResultCode value);

// True for SUCCESS and the warning ENG_DUPLICATE_CHAINFILE_WARN.
bool isSuccessCode(int32_t code);

}  // namespace tvt
