// Every test of the viewer starts with the program's globals as a fresh start has them: their
// values are taken before the first test runs and put back before each one, so a whole test
// program runs as its tests do one at a time. The store's lists go back to none (the machine's
// reset has returned their blocks to the far heap) and the store is sized again on its next
// InitNList.
#include "tests/support/fresh_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/3dmouse.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"
#include "viewer/raster/qlines.h"

namespace {

struct KeptGlobal {
    const char* name;
    void* place;  // null for a constant, which nothing can change
    std::size_t size;
    std::vector<unsigned char> start;
};

template <class T>
KeptGlobal Kept(T* place, const char* name) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (std::is_const_v<T>)
        return {name, nullptr, 0, {}};
    else
        return {name, place, sizeof(T), {}};
}

// Every global of the program (FreshStart.EveryGlobalOfTheProgramIsKept checks the list against
// the viewer library's own).
std::vector<KeptGlobal>& Globals() {
    static std::vector<KeptGlobal> globals = {
        Kept(&ActivePage, "ActivePage"),
        Kept(&BackColor, "BackColor"),
        Kept(&BorderA, "BorderA"),
        Kept(&BorderB, "BorderB"),
        Kept(&ClipNorm, "ClipNorm"),
        Kept(&ClipPoint, "ClipPoint"),
        Kept(&CMouse, "CMouse"),
        Kept(&Color, "Color"),
        Kept(&ColorMode, "ColorMode"),
        Kept(&cs, "cs"),
        Kept(&CurrViewer, "CurrViewer"),
        Kept(&CursorMap, "CursorMap"),
        Kept(&Data, "Data"),
        Kept(&DeltaX, "DeltaX"),
        Kept(&DeltaY, "DeltaY"),
        Kept(&Direction, "Direction"),
        Kept(&DrawMode, "DrawMode"),
        Kept(&EdgeList, "EdgeList"),
        Kept(&EdgeTiesByPicture, "EdgeTiesByPicture"),
        Kept(&FaceBoundList, "FaceBoundList"),
        Kept(&FaceList, "FaceList"),
        Kept(&FirstCall, "FirstCall"),
        Kept(&FrontColor, "FrontColor"),
        Kept(&FrontPoint, "FrontPoint"),
        Kept(&GetMouseData, "GetMouseData"),
        Kept(&IList, "IList"),
        Kept(&LButStat, "LButStat"),
        Kept(&LeftEye, "LeftEye"),
        Kept(&LeftHeld, "LeftHeld"),
        Kept(&LeftPixelList, "LeftPixelList"),
        Kept(&LineAddress, "LineAddress"),
        Kept(&LMouse, "LMouse"),
        Kept(&LOldStat, "LOldStat"),
        Kept(&LOutMouse, "LOutMouse"),
        Kept(&LScreenMask, "LScreenMask"),
        Kept(&M, "M"),
        Kept(&Manip, "Manip"),
        Kept(&MaxDrawModes, "MaxDrawModes"),
        Kept(&MAXEDGES, "MAXEDGES"),
        Kept(&MAXFACES, "MAXFACES"),
        Kept(&MAXPOINTS, "MAXPOINTS"),
        Kept(&MMouse, "MMouse"),
        Kept(&ModelFileName, "ModelFileName"),
        Kept(&Mouse, "Mouse"),
        Kept(&NameTooClose, "NameTooClose"),
        Kept(&NextMouse, "NextMouse"),
        Kept(&NextName, "NextName"),
        Kept(&NList, "NList"),
        Kept(&NormList, "NormList"),
        Kept(&NumEdges, "NumEdges"),
        Kept(&NumFaces, "NumFaces"),
        Kept(&NumPoints, "NumPoints"),
        Kept(&obj, "obj"),
        Kept(&ObjectRadius, "ObjectRadius"),
        Kept(&OldButtonState, "OldButtonState"),
        Kept(&Oldx, "Oldx"),
        Kept(&Oldy, "Oldy"),
        Kept(&OutCode, "OutCode"),
        Kept(&qastep, "qastep"),
        Kept(&QConvergence, "QConvergence"),
        Kept(&QDistToScreen, "QDistToScreen"),
        Kept(&QFrontClip, "QFrontClip"),
        Kept(&QHalf, "QHalf"),
        Kept(&QHalfEyeSep, "QHalfEyeSep"),
        Kept(&QIdentityPM, "QIdentityPM"),
        Kept(&QLeftEye, "QLeftEye"),
        Kept(&QNullPM, "QNullPM"),
        Kept(&QPList, "QPList"),
        Kept(&QPM, "QPM"),
        Kept(&QRightEye, "QRightEye"),
        Kept(&Qscalex, "Qscalex"),
        Kept(&Qscaley, "Qscaley"),
        Kept(&QTooClose, "QTooClose"),
        Kept(&QZeroPM, "QZeroPM"),
        Kept(&r0, "r0"),
        Kept(&RButStat, "RButStat"),
        Kept(&RightEye, "RightEye"),
        Kept(&RightHeld, "RightHeld"),
        Kept(&RightPixelList, "RightPixelList"),
        Kept(&RMouse, "RMouse"),
        Kept(&ROldStat, "ROldStat"),
        Kept(&ROutMouse, "ROutMouse"),
        Kept(&RScreenMask, "RScreenMask"),
        Kept(&scalex, "scalex"),
        Kept(&scaley, "scaley"),
        Kept(&ScreenHalfEyeSep, "ScreenHalfEyeSep"),
        Kept(&SEdgeList, "SEdgeList"),
        Kept(&SFaceList, "SFaceList"),
        Kept(&Silent, "Silent"),
        Kept(&Size, "Size"),
        Kept(&sn, "sn"),
        Kept(&StartY, "StartY"),
        Kept(&State, "State"),
        Kept(&TestPointZ, "TestPointZ"),
        Kept(&TheConvergence, "TheConvergence"),
        Kept(&TheMouse, "TheMouse"),
        Kept(&TheObject, "TheObject"),
        Kept(&TheSeparationChoice, "TheSeparationChoice"),
        Kept(&TooClose, "TooClose"),
        Kept(&TotallyFree, "TotallyFree"),
        Kept(&Transformed, "Transformed"),
        Kept(&Unity, "Unity"),
        Kept(&WalkThru, "WalkThru"),
        Kept(&xmid, "xmid"),
        Kept(&xmidl, "xmidl"),
        Kept(&xmidr, "xmidr"),
        Kept(&yinf, "yinf"),
        Kept(&ymid, "ymid"),
        Kept(&Zero, "Zero"),
    };
    return globals;
}

class FreshViewer : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override {
        for (KeptGlobal& g : Globals()) {
            const auto* bytes = static_cast<const unsigned char*>(g.place);
            g.start.assign(bytes, bytes + g.size);
        }
    }
    void OnTestStart(const testing::TestInfo&) override {
        for (const KeptGlobal& g : Globals())
            if (g.size != 0) std::memcpy(g.place, g.start.data(), g.size);
    }
};

const bool kRegistered =
    (testing::UnitTest::GetInstance()->listeners().Append(new FreshViewer), true);

}  // namespace

std::vector<std::string> KeptGlobalNames() {
    std::vector<std::string> names;
    for (const KeptGlobal& g : Globals()) names.emplace_back(g.name);
    return names;
}
