// SPDX-License-Identifier: MIT
#include "lum/core/TextInsertTransform.h"

#include "fnd/geom/Ecs.h"
#include "lum/core/EntInsert.h"

#include <cmath>
#include <numbers>

namespace lum::core {

namespace {

using fnd::geom::CEcs;
using fnd::geom::PNT_3D;
using fnd::geom::VECTOR_3D;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An affine map x -> L x + t; columns of L are the images of the unit axes.
struct Affine {
    // The defaults make the identity map, so a default-constructed Affine can be chained with
    // Then.
    VECTOR_3D cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}, t{};

    // Applies only the linear part, with no translation, which is what direction vectors need.
    VECTOR_3D Lin(const VECTOR_3D& v) const { return cx * v.x + cy * v.y + cz * v.z; }
    PNT_3D Apply(const PNT_3D& p) const { return fnd::geom::ToPoint(Lin(p.AsVector()) + t); }
    // This map followed by m.
    Affine Then(const Affine& m) const { return {m.Lin(cx), m.Lin(cy), m.Lin(cz), m.Lin(t) + m.t}; }

    static Affine Scale(double x, double y, double z) { return {{x, 0, 0}, {0, y, 0}, {0, 0, z}, {}}; }
    // Maps (x, y) to (x + k y, y), so the image of the y axis leans by atan(k); callers pass
    // tan(oblique).
    static Affine Shear(double k) { return {{1, 0, 0}, {k, 1, 0}, {0, 0, 1}, {}}; }
    // Rotates counterclockwise about z by a radians.
    static Affine Rotate(double a)
    {
        const double c = std::cos(a), s = std::sin(a);
        return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
    }
    static Affine Move(const VECTOR_3D& v) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, v}; }
    // Columns are e's axes, so e-coordinates go to world coordinates.
    static Affine ToWorld(const CEcs& e) { return {e.GetXAxis(), e.GetYAxis(), e.GetZAxis(), {}}; }
    // The transpose of ToWorld, which undoes it when e's axes are orthonormal.
    static Affine FromWorld(const CEcs& e)
    {
        const VECTOR_3D& x = e.GetXAxis();
        const VECTOR_3D& y = e.GetYAxis();
        const VECTOR_3D& z = e.GetZAxis();
        return {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}, {}};
    }
};

// Same reduction into [0, 2 pi) as NormalizeRotation; non-finite input gives 0.
double To2Pi(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

// The angle of v in the coordinate system e.
double AngleIn(const CEcs& e, const VECTOR_3D& v)
{
    // A zero vector has no direction and gets angle 0.
    const double lv = v.Length();
    if (lv == 0.0)
        return 0.0;
    // The cosine and sine come from v's projections onto e's x and y axes, each divided by both
    // lengths, so neither v nor the axes need unit length.
    const double a = std::atan2(e.GetYAxis().Dot(v) / (e.GetYAxis().Length() * lv),
                                e.GetXAxis().Dot(v) / (e.GetXAxis().Length() * lv));
    // atan2 gives (-pi, pi]; the shift and To2Pi bring it into [0, 2 pi).
    return To2Pi(a < 0.0 ? a + kTwoPi : a);
}

// Text frame of a general map: extrusion, rotation, point, obliquing, height, width factor.
void Decompose(const Affine& m, const TEXT_3D& in, VECTOR_3D& outExt, TEXT_3D& out)
{
    // X and Y are the images of the text's own x and y directions, and they carry width scale and
    // obliquing.
    const VECTOR_3D X = m.cx, Y = m.cy;
    // The plane of the text's image: under a non-uniform scale the image of the z axis leaves
    // it, so the normal comes from the images of x and y (on the side of the z image).
    VECTOR_3D Z = X.Cross(Y);
    // X and Y are parallel when the map flattens the text, so the image of z is used as the
    // normal.
    if (Z.Length() == 0.0)
        Z = m.cz;
    else if (Z.Dot(m.cz) < 0.0)
        Z = -Z;
    const PNT_3D P = fnd::geom::ToPoint(m.t);
    const CEcs eo(Z);
    // U is X turned 90 degrees within the plane, so a is the angle from X to Y; an upright text
    // gives a = pi/2.
    const VECTOR_3D U = Z.Cross(X);
    double a = 0.0;
    const double lu = U.Length(), ly = Y.Length(), lx = X.Length();
    if (lu > 0.0 && ly > 0.0 && lx > 0.0) {
        a = std::atan2(U.Dot(Y) / (lu * ly), X.Dot(Y) / (lx * ly));
        if (a < 0.0)
            a += kTwoPi;
    }
    // With a up to pi (with a small tolerance), oblique = pi/2 - a, so Y at 60 degrees gives +30
    // degrees. Beyond pi, Y lies on the mirrored side and a - 3 pi/2 is used, so a = 270 degrees
    // gives 0.
    double oblique = a <= kPi + (kPi + 1.0) * 1e-12 ? kPi / 2.0 - a : a - 3.0 * kPi / 2.0;
    // Rounds down to steps of 1e-7 rad.
    oblique = std::floor(oblique * 1e7) * 1e-7;
    // k is Y's component across X, the factor that scales the height; a unit Y at right angles to
    // X gives k = 1. A near-zero k is replaced by 0.1 so that lx / k stays finite.
    double k = lu > 0.0 ? std::fabs((U * (1.0 / lu)).Dot(Y)) : 0.0;
    if (k <= 1e-12)
        k = 0.1;
    out = in;
    CTextContext& c = out.GetContext();
    c.SetRotate(AngleIn(eo, X));
    c.SetOblique(oblique);
    c.SetHeight(in.GetContext().GetHeight() * k);
    // The width factor is X's length relative to the new height factor, because X already includes
    // the old width scale.
    c.SetWidthScale(lx / k);
    // The insertion point is stored in the coordinates of the new extrusion's ECS.
    out.SetPoint(eo.FromWorld(P));
    outExt = eo.GetZAxis();
}

// Both transforms return false for any zero axis scale, because the map could not be undone.
bool ZeroScale(const CEntInsert* i)
{
    return i->GetXScale() == 0.0 || i->GetYScale() == 0.0 || i->GetZScale() == 0.0;
}

// The scale counts as uniform when y and z are each within 1e-12 of x.
bool Uniform(const CEntInsert* i)
{
    const double sx = i->GetXScale();
    return std::fabs(i->GetYScale() - sx) <= 1e-12 && std::fabs(i->GetZScale() - sx) <= 1e-12;
}

// The plane-case mapping of a text that faces +z in the insert's own coordinates.
void PlaneCase(const CEntInsert* ins, const TEXT_3D& text, TEXT_3D& out)
{
    const double sx = ins->GetXScale(), sy = ins->GetYScale(), sz = ins->GetZScale();
    const double R = ins->GetRotate();
    const PNT_3D& I = ins->GetPnt();
    const PNT_3D& p = text.GetPoint();
    const CTextContext& c = text.GetContext();
    out = text;
    CTextContext& oc = out.GetContext();
    // Height follows the y scale and width the ratio of x to y scale. The oblique's tangent scales
    // the same way: 30 degrees with sx = 2 and sy = 1 becomes atan(2 * 0.577) ≈ 49.1 degrees.
    oc.SetHeight(c.GetHeight() * sy);
    oc.SetWidthScale(c.GetWidthScale() * sx / sy);
    oc.SetOblique(std::atan(std::tan(c.GetOblique()) * sx / sy));
    oc.SetRotate(R);
    const double cr = std::cos(R), sr = std::sin(R);
    // The point is scaled per axis, rotated by R in the plane and moved by the insertion point; z
    // is only scaled and moved.
    out.SetPoint({sx * p.x * cr - sy * p.y * sr + I.x, sx * p.x * sr + sy * p.y * cr + I.y, sz * p.z + I.z});
}

}  // namespace

// Maps a block text into the insert's space and returns false for a null insert or any zero scale.
// It takes a direct plane route, a uniform-scale route or the general route through Decompose.
bool TransformTextFromInsert(const CEntInsert* ins, const VECTOR_3D& ext, const TEXT_3D& text,
                             VECTOR_3D& outExt, TEXT_3D& outText)
{
    if (!ins || ZeroScale(ins))
        return false;
    const VECTOR_3D& ei = ins->GetExtrusion();
    const CTextContext& c = text.GetContext();
    const double r = c.GetRotate();
    // An extrusion z of 1 or more means the +z case for unit vectors, so both text and insert lie
    // flat.
    if (ei.z >= 1.0 && ext.z >= 1.0 && r == 0.0) {
        PlaneCase(ins, text, outText);
        outExt = {0.0, 0.0, 1.0};
        return true;
    }
    const CEcs et(ext);
    const CEcs eins(ei);
    const double sx = ins->GetXScale(), sy = ins->GetYScale(), sz = ins->GetZScale();
    // Applies the insert's scale, then its rotation about z, then the move to its insertion point,
    // and finally the insert's ECS unless that is +z.
    const Affine toSite = [&] {
        Affine m = Affine::Scale(sx, sy, sz).Then(Affine::Rotate(ins->GetRotate())).Then(
            Affine::Move(ins->GetPnt().AsVector()));
        return ei.z < 1.0 ? m.Then(Affine::ToWorld(eins)) : m;
    }();
    // A uniform scale keeps the text's shape, so the width factor and oblique stay; the height is
    // multiplied by sx and the rotation is offset by the angle of the mapped x axis.
    if (Uniform(ins)) {
        const Affine m = Affine::ToWorld(et).Then(toSite);
        const CEcs eo(m.cz);
        outText = text;
        CTextContext& oc = outText.GetContext();
        oc.SetHeight(c.GetHeight() * sx);
        oc.SetRotate(AngleIn(eo, m.cx) + r);
        outText.SetPoint(eo.FromWorld(m.Apply(text.GetPoint())));
        outExt = eo.GetZAxis();
        return true;
    }
    // A flat text with no rotation under a non-uniform scale still uses the plane formulas; the
    // result takes the insert's extrusion.
    if (et.GetZAxis() == VECTOR_3D{0.0, 0.0, 1.0} && r == 0.0) {
        PlaneCase(ins, text, outText);
        outExt = eins.GetZAxis();
        return true;
    }
    // Builds the whole text frame (width, slant, rotation, point), takes it to world and then to
    // the site; Decompose reads the new frame back out.
    const Affine m = Affine::Scale(c.GetWidthScale(), 1, 1)
                         .Then(Affine::Shear(std::tan(c.GetOblique())))
                         .Then(Affine::Rotate(r))
                         .Then(Affine::Move(text.GetPoint().AsVector()))
                         .Then(Affine::ToWorld(et))
                         .Then(toSite);
    Decompose(m, text, outExt, outText);
    return true;
}

// Maps a text from the insert's space back into block coordinates, undoing toSite's steps in
// reverse order.
bool TransformTextToInsert(const CEntInsert* ins, const VECTOR_3D& ext, const TEXT_3D& text,
                           VECTOR_3D& outExt, TEXT_3D& outText)
{
    if (!ins || ZeroScale(ins))
        return false;
    const VECTOR_3D& ei = ins->GetExtrusion();
    const CTextContext& c = text.GetContext();
    const double r = c.GetRotate(), R = ins->GetRotate();
    const CEcs et(ext);
    const CEcs eins(ei);
    // toBlock goes from the text's ECS to world (skipped for +z), then to the insert's ECS
    // (skipped when its z is 1 or more), then subtracts the insertion point. Rotation and scale
    // are undone afterwards.
    Affine toBlock;
    if (!(ext == VECTOR_3D{0.0, 0.0, 1.0}))
        toBlock = toBlock.Then(Affine::ToWorld(et));
    if (ei.z < 1.0)
        toBlock = toBlock.Then(Affine::FromWorld(eins));
    toBlock = toBlock.Then(Affine::Move(-ins->GetPnt().AsVector()));
    if (Uniform(ins)) {
        const double s = ins->GetXScale();
        const Affine m = Affine::Rotate(r)
                             .Then(Affine::Move(text.GetPoint().AsVector()))
                             .Then(toBlock)
                             .Then(Affine::Rotate(-R));
        const CEcs eo(m.cz);
        outText = text;
        CTextContext& oc = outText.GetContext();
        // The height and the translation are divided by s. m.cx is not divided, but AngleIn
        // normalizes lengths, so the rotation is unaffected.
        oc.SetHeight(c.GetHeight() / s);
        oc.SetRotate(AngleIn(eo, m.cx));
        outText.SetPoint(eo.FromWorld(fnd::geom::ToPoint(m.t * (1.0 / s))));
        outExt = eo.GetZAxis();
        return true;
    }
    Affine m = Affine::Scale(c.GetWidthScale(), 1, 1).Then(Affine::Shear(std::tan(c.GetOblique())));
    if (r != 0.0)
        m = m.Then(Affine::Rotate(r));
    m = m.Then(Affine::Move(text.GetPoint().AsVector())).Then(toBlock);
    if (R != 0.0)
        m = m.Then(Affine::Rotate(-R));
    // The reciprocal scales come last because the insert's scale is applied first in toSite.
    m = m.Then(Affine::Scale(1.0 / ins->GetXScale(), 1.0 / ins->GetYScale(), 1.0 / ins->GetZScale()));
    Decompose(m, text, outExt, outText);
    return true;
}

}  // namespace lum::core
