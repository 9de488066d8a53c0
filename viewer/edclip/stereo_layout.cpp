// The stereo layout, from the screen constants SetScalars has set.
#include "viewer/edclip/stereo_layout.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/api/stereo.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/qmath.h"

void TellStereoLayout() {
    const StereoEye left = {LScreenMask.left,   LScreenMask.top, LScreenMask.right,
                            LScreenMask.bottom, xmidl,           yinf};
    const StereoEye right = {RScreenMask.left,   RScreenMask.top, RScreenMask.right,
                             RScreenMask.bottom, xmidr,           yinf};
    set_stereo_layout(left, right);
}

bool SetEyeSeparation(const char* text) {
    // strtod would pass over blanks before the number but not after it: blanks on either side
    // are refused alike.
    if (std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double units = std::strtod(text, &end);
    // Beyond 20 units the eyes would stand wider apart than half their distance to the screen,
    // and near points would leave the picture; 0 shows both eyes the same picture.
    if (end == text || *end != '\0' || !std::isfinite(units) || units < 0 || units > 20)
        return false;
    QHalfEyeSep = QConFloat(static_cast<long double>(units) / 2);
    return true;
}
