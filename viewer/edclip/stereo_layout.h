// stereo_layout: tells the machine where the two eyes' pictures lie on the screen, so that its
// window can also show the pair upright side by side or for red/cyan glasses.
#pragma once

// After SetScalars: the eye viewports LScreenMask and RScreenMask and the image centres
// (xmidl, yinf) and (xmidr, yinf).
void TellStereoLayout();

// --eye-separation UNITS: the distance between the eyes in model units, from 0 to 20 (the
// default 6.2 is twice the projection's 3.1). Sets QHalfEyeSep to half of it through the one
// float-to-QFloat rule; must come before QSetScalars. False for text that is no such number.
bool SetEyeSeparation(const char* text);
