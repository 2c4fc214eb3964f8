#pragma once
// A resource named by scheme, host, port, path and query, split by a small parser that keeps
// every character as written (no decoding, no normalisation). Local files travel as "file://"
// URIs whose path is percent-encoded only where the parser would otherwise cut it.

#include "foundation/Utf8String.h"

#include <cstdint>
#include <string>

class Uri {
public:
    Uri() = default;
    // Throws the code-point string's exceptions for text that is not well-formed UTF-8.
    Uri(const Utf8String &text);

    // "file://" and the path. "%", "?", "#" and bytes that are not well-formed UTF-8 are
    // percent-encoded, so that localPath gives every path back exactly.
    static Uri fromLocalPath(const std::string &path);
    // The decoded path of a "file" URI (the scheme compared exactly), else empty.
    Utf8String localPath() const;

    // True when scheme, host and path are all empty.
    bool isEmpty() const;
    Utf8String scheme() const { return scheme_; }
    Utf8String host() const { return host_; }
    Utf8String path() const { return path_; }
    Utf8String extension() const { return extension_; }
    Utf8String query() const { return query_; }
    // -1 without a port text, else the value of its leading digits (0 when there are none),
    // limited to the 32-bit range.
    int32_t port() const;

    void setScheme(const Utf8String &scheme) { scheme_ = scheme; }
    void setHost(const Utf8String &host) { host_ = host; }
    // -1 empties the port.
    void setPort(int32_t port);
    void setPath(const Utf8String &path);

    // The extension is derived from the path and not compared.
    bool operator==(const Uri &other) const;
    bool operator!=(const Uri &other) const { return !(*this == other); }
    bool operator<(const Uri &other) const;
    Utf8String toString() const;

    // Empty text leaves every part as it was.
    void parse(const Utf8String &text);

private:
    static Utf8String extensionOf(const std::string &path);

    Utf8String scheme_;
    Utf8String host_;
    Utf8String port_;
    Utf8String path_;
    Utf8String extension_;
    Utf8String query_;
};
