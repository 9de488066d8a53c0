// A page built without the sources of its picture encoders' libraries saves PNG pictures alone
// (the page makes those itself); asked for another format, it says why there is none.
#include "platform/host/view_encoding.h"

namespace host {

bool encode_view_picture(PictureFormat, const std::uint32_t*, int, int, View, const StereoLayout*,
                         const ViewOptions&, std::vector<std::uint8_t>&, std::string& why) {
    why =
        "this page was built without its picture encoders (scripts/install-deps fetches "
        "their sources)";
    return false;
}

}  // namespace host
