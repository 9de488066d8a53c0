// Storage of the screen constants; SetScalars gives them their values at start-up.
#include "viewer/graph3d/graph3d.h"

float scalex = 0.0f;
float scaley = 0.0f;
std::int16_t xmid = 0;
std::int16_t ymid = 0;
std::int16_t yinf = 0;
std::int16_t xmidl = 0;
std::int16_t xmidr = 0;
