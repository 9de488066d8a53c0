// stereo_layout: tells the machine where the two eyes' pictures lie on the screen, so that its
// window can also show the pair upright side by side or for red/cyan glasses.
#pragma once

// After SetScalars: the eye viewports LScreenMask and RScreenMask and the image centres
// (xmidl, yinf) and (xmidr, yinf).
void TellStereoLayout();
