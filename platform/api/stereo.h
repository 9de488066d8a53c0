// The one thing a stereo program tells the machine it runs on besides drawing: where its two
// eyes' pictures lie on the screen. Told once at start-up, it lets the host show the pair in
// other ways (side by side upright, for red/cyan glasses); video memory is not touched.
#pragma once

// One eye's viewport in screen pixels, edges included, the centre of its image (the pixel onto
// which points infinitely far away are drawn) and its zero point: the pixel onto which it draws
// the point that the two eyes' pictures should share, which the views put in one place (the
// anaglyph) or one pair-spacing apart (the pairs), so that it shows without parallax. The left
// eye's image is drawn a quarter turn round (the line from the left eye to the right runs up
// the screen's columns), the right eye's a further half turn (it runs down them).
struct StereoEye {
    int left, top, right, bottom;
    int centre_x, centre_y;
    int zero_x, zero_y;
};

// eye_separation: the distance between the eyes in model units, which the host shows.
void set_stereo_layout(const StereoEye& left_eye, const StereoEye& right_eye,
                       double eye_separation);

// What the way the pair is shown asks of the program's start-up constants once its model is
// known. shown_for_eyes: the pair is shown to be seen in depth (upright, side by side or for
// coloured glasses), not as the screen; then, unless the user keeps the constants as drawn, to
// draw the model whole and centred in each eye's picture (frame) and with an eye separation that
// is comfortable to look at (comfortable_separation). All false where the screen is shown
// exactly as the program draws it.
struct StereoWishes {
    bool shown_for_eyes;
    bool frame;
    bool comfortable_separation;
};
StereoWishes stereo_wishes();
