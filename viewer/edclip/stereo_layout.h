// stereo_layout: tells the machine where the two eyes' pictures lie on the screen, so that its
// window can also show the pair upright side by side or for red/cyan glasses.
#pragma once

// Half the distance between the eyes in model units, as the screen constants take it: the row
// yinf lies this many units of scaley below the middle row, so that a point on the screen plane
// between the eyes is drawn at mid-height. 3.1 unless --eye-separation sets it.
extern double ScreenHalfEyeSep;

// Where the eye separation comes from: the program's own 6.2, a number given with
// --eye-separation, or --eye-separation auto (chosen from the fitted model, as the views for
// today's eyes do when nothing is given).
enum class SeparationChoice { Program, Given, Auto };
extern SeparationChoice TheSeparationChoice;

// After SetScalars and QSetScalars: the eye viewports LScreenMask and RScreenMask, the image
// centres (xmidl, yinf) and (xmidr, yinf), and the pixels at which each eye draws the point that
// the views show without parallax (by default the fitted model's centre, the origin).
void TellStereoLayout();

// --eye-separation UNITS|auto: the distance between the eyes in model units, from 0 to 20 (the
// default 6.2 is twice the projection's 3.1). Sets QHalfEyeSep to half of it through the one
// float-to-QFloat rule, and ScreenHalfEyeSep; must come before SetScalars. auto leaves both to
// be chosen once the model is fitted (ChooseHalfEyeSep). False for text that is neither.
[[nodiscard]] bool SetEyeSeparation(const char* text);

// Sets the half separation to units, through the same rule as the option.
void ChooseHalfEyeSep(double units);

// --convergence UNITS|infinity: the distance from the eyes, 1 to 2000 model units, of the plane
// that the views show without parallax, or infinity (the image centres meet). False for text
// that is neither.
[[nodiscard]] bool SetConvergence(const char* text);

// The distance from the eyes of the plane the views show without parallax: the fitted model's
// centre (the screen plane, QDistToScreen), the one --convergence names, or HUGE_VAL for
// infinity; given says whether --convergence named it.
[[nodiscard]] double ConvergenceUnits(bool& given);
