// HTTP replies under libFuzzer. The first byte picks the reader: the event-log reply record, the
// network-time probe's Date header, or a run of header lines as received.
#include <cstdint>
#include <map>
#include <string>

#include "Framework/Http/HttpClient.h"
#include "FuzzSupport.h"
#include "GameMain/Scripts/Utility/NetUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Quiet();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            (void)BaseResponse::FromJson(text);
            break;
        case 1: {
            Platform::DateTime t = NetUtility::GMT2Local(text);
            (void)t.Ticks();
            break;
        }
        default: {
            std::map<std::string, std::string> headers;
            size_t start = 0;
            while (start <= text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                GameFramework::ReadHeaderLine(std::string_view(text).substr(start, end - start + (end < text.size())),
                                              headers);
                start = end + 1;
            }
            for (auto& [name, value] : headers)
                if (name.empty()) std::abort();
            break;
        }
    }
    return 0;
}
