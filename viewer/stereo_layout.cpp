// The stereo layout, from the screen constants SetScalars has set.
#include "viewer/stereo_layout.h"

#include "platform/stereo.h"
#include "viewer/edclip.h"
#include "viewer/graph3d.h"

void TellStereoLayout() {
    const StereoEye left = {LScreenMask.left, LScreenMask.top, LScreenMask.right,
                            LScreenMask.bottom, xmidl, yinf};
    const StereoEye right = {RScreenMask.left, RScreenMask.top, RScreenMask.right,
                             RScreenMask.bottom, xmidr, yinf};
    set_stereo_layout(left, right);
}
