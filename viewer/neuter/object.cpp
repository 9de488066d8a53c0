// The one model object and the radius the fit gives it.
#include "viewer/neuter/neuter.h"

Object TheObject = {};
QFloat ObjectRadius = 6815744;  // 6.5
