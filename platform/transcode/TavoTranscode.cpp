#include "platform/transcode/TavoTranscode.h"

// The engine's working is not in yet: it answers that it is not ready.

extern "C" {

TVT_API int32_t InitVaverozevAzivid(const char16_t *, const tvt::LoggerSettings *, tvt::IVaverozevAzividInfo **,
                                    const char16_t *)
{
    return tvt::ENG_NOTIMPL_ERR;
}

TVT_API int32_t CreateTranscodeSession(tvt::ITranscodeSession **)
{
    return tvt::ENG_NOTIMPL_ERR;
}

TVT_API int32_t CreateDefaultTranscodeOutputSettings(int32_t, tvt::ITranscodeOutputSettings **)
{
    return tvt::ENG_NOTIMPL_ERR;
}
}
