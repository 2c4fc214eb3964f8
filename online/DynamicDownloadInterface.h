#pragma once
// The codec component download as its requester sees it: ask for one component, hear the result once.

#include <cstdint>

// Results a download finishes with.
enum DynamicDownloadResult : int {
    DownloadInstalled = 0,
    DownloadManagerUnavailable = 1,  // no component manager, or it failed to start
    DownloadNothingToInstall = 3,
    DownloadEmptyRequest = 13,
    DownloadUpdateOffered = 14,  // the component needs an update of the installed suite
};

// Served by the requester.
class IDynamicDownloadInterfaceCallback {
public:
    virtual ~IDynamicDownloadInterfaceCallback() = default;
    virtual void downloadProgress(int percent) = 0;
    // Called once per request, on the download's own thread: a DynamicDownloadResult or the manager's code.
    virtual void downloadFinished(int result) = 0;
};

class IDynamicDownloadInterface {
public:
    // Once destroyed, a downloader calls no requester any more (a running install is waited for or cut off).
    virtual ~IDynamicDownloadInterface() = default;
    // Starts fetching and installing the component and returns at once. A new request replaces the
    // requester and the component of one still running.
    virtual void download(IDynamicDownloadInterfaceCallback *requester, int componentIndex) = 0;
};

// Component of the codec an engine result code says is missing: 0 H.264, 1 HEVC, 2 the MPEG-4 Part 2
// encoder, 3 its decoder, 4 the MPEG-2 video decoder; 255 for any other code.
constexpr int resultCategory(int32_t code)
{
    switch (code) {
    case 53:  // ENG_NO_H264_DEC
    case 61:  // ENG_NO_H264_ENC
        return 0;
    case 54:  // ENG_NO_HEVC_DEC
    case 62:  // ENG_NO_HEVC_ENC
        return 1;
    case 60:  // ENG_NO_ASP_ENC
        return 2;
    case 52:  // ENG_NO_ASP_DEC
        return 3;
    case 38:  // ENG_NO_MPEG2_VIDDEC
        return 4;
    default:
        return 255;
    }
}
