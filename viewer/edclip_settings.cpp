// The settings file, the screen constants derived from it, and the warning beep.
#include "platform/dos.h"
#include "viewer/edclip.h"

int DeltaX = 280;
int DeltaY = 280;
Box LScreenMask = {0, 349, 0, 319};
Box RScreenMask = {0, 349, 320, 639};

void Warning() {
    sound(1000);
    delay(100);
    nosound();
}
