// SPDX-License-Identifier: MIT
#include "lum/core/Style.h"

#include "NewObject.h"
#include "lum/core/TableItemMementos.h"

namespace lum::core {

// Only the bits in kFlagMask are kept from flags; others are dropped here.
CStyle::CStyle(const fnd::String& name, const ICADFont* font, double fixedHeight, double widthScale,
               double oblique, double lastHeight, std::uint32_t flags, std::uint32_t handle)
    : ITableItem(name, flags & kFlagMask, handle), m_fixedHeight(fixedHeight), m_width(widthScale),
      m_oblique(oblique), m_lastHeight(lastHeight), m_font(font)
{
}

CStyle* CStyle::Create(const fnd::String& name, const ICADFont* font, double fixedHeight,
                       double widthScale, double oblique, double lastHeight, std::uint32_t flags,
                       std::uint32_t handle)
{
    // NewOrThrow turns an allocation failure into the kit's out-of-memory exception.
    return detail::NewOrThrow([&] {
        return new CStyle(name, font, fixedHeight, widthScale, oblique, lastHeight, flags, handle);
    });
}

// Copies every value of src under a new name, but with handle 0. A null src gives null. Flags pass
// through the constructor's mask again.
CStyle* CStyle::Create(const fnd::String& name, const CStyle* src)
{
    if (!src)
        return nullptr;
    return Create(name, src->m_font, src->m_fixedHeight, src->m_width, src->m_oblique,
                  src->m_lastHeight, src->GetFlags(), 0);
}

// Each double must pass TestValue, and the line-type count must stay below 1001. The first failure
// throws, naming the field.
void CStyle::AssertValid() const
{
    if (!fnd::TestValue(m_fixedHeight))
        throw fnd::CVariableNotInitializedException("m_dFixedHeight");
    if (!fnd::TestValue(m_width))
        throw fnd::CVariableNotInitializedException("m_dWidthScale");
    if (!fnd::TestValue(m_oblique))
        throw fnd::CVariableNotInitializedException("m_dOblique");
    if (!fnd::TestValue(m_lastHeight))
        throw fnd::CVariableNotInitializedException("m_dLastHeight");
    if (m_ltypes >= 1001)
        throw fnd::CVariableNotInitializedException("m_iNoLtypes");
}

// Names compare case-insensitively through the base. lastHeight is not part of the comparison,
// though HasChanged looks at it.
bool CStyle::Equals(const CStyle* o) const
{
    return ITableItem::Equals(o) && m_font == o->m_font && m_fixedHeight == o->m_fixedHeight &&
           m_width == o->m_width && m_oblique == o->m_oblique;
}

void CStyle::SetStyle(const fnd::String& name, const ICADFont* font, double fixedHeight,
                      double widthScale, double oblique, double lastHeight, std::uint32_t flags)
{
    // Bits outside kFlagMask are kept from the current flags; the given flags are ORed in
    // unmasked.
    const std::uint32_t newFlags = (GetFlags() & ~kFlagMask) | flags;
    // The guard must exist before anything is assigned, so listeners get the changing notice while
    // the old values are still in place.
    CModifyingTableItem guard(this);
    // Only a font or flag change is draw-relevant. Other fields end as a description change when
    // the guard goes out of scope.
    if (font != m_font || newFlags != GetFlags())
        guard.DrawInfoChanged();
    // Renaming through DoSetName lets the owning table re-index the item under its new name.
    DoSetName(name);
    m_font = font;
    m_fixedHeight = fixedHeight;
    m_width = widthScale;
    m_oblique = oblique;
    m_lastHeight = lastHeight;
    DoSetFlags(newFlags);
}

// Setting the same font sends no notification at all.
void CStyle::SetFont(const ICADFont* font)
{
    if (font == m_font)
        return;
    CModifyingTableItem guard(this);
    guard.DrawInfoChanged();
    m_font = font;
}

// No equality check: even an unchanged value produces a changing notice and a description change.
void CStyle::SetFixedHeight(double h)
{
    CModifyingTableItem guard(this);
    m_fixedHeight = h;
}

void CStyle::SetWidthScale(double w)
{
    CModifyingTableItem guard(this);
    m_width = w;
}

void CStyle::SetOblique(double a)
{
    CModifyingTableItem guard(this);
    m_oblique = a;
}

// Nothing happens when the bit already has the requested state. Otherwise the change is reported
// as draw-relevant.
void CStyle::SetFlagBit(std::uint32_t bit, bool on)
{
    if (((GetFlags() & bit) != 0) == on)
        return;
    CModifyingTableItem guard(this);
    guard.DrawInfoChanged();
    DoSetFlags(on ? (GetFlags() | bit) : (GetFlags() & ~bit));
}

// Horizontal means the vertical bit is cleared, so the argument is inverted.
void CStyle::SetHoriz(bool on) { SetFlagBit(kVertical, !on); }
void CStyle::SetBold(bool on) { SetFlagBit(kBold, on); }
void CStyle::SetItalic(bool on) { SetFlagBit(kItalic, on); }

// A style with a fixed height ignores the update; only height 0 records the last height used.
void CStyle::UpdateLastHeight(double h)
{
    if (m_fixedHeight == 0.0)
        m_lastHeight = h;
}

// Each line type using this style also holds a reference to it.
void CStyle::AddLtype()
{
    AddReference();
    ++m_ltypes;
}

// A count of 0 returns early, so an unpaired call never releases a reference.
void CStyle::SubLtype()
{
    if (m_ltypes == 0)
        return;
    --m_ltypes;
    SubReference();
}

fnd::IMemento* CStyle::CreateMemento() const { return CStyleMemento::Create(this); }

// Anything that is not a style memento counts as changed.
bool CStyle::HasChanged(const fnd::IMemento* memento) const
{
    const auto* m = dynamic_cast<const CStyleMemento*>(memento);
    if (!m)
        return true;
    return m->BaseChanged(this) || m->fixedHeight != m_fixedHeight || m->widthScale != m_width ||
           m->oblique != m_oblique || m->lastHeight != m_lastHeight || m->font != m_font;
}

// Restores through SetStyle, so the restore raises the usual change notifications; a foreign
// memento is ignored.
void CStyle::OnSetMemento(fnd::IMemento* memento)
{
    const auto* m = dynamic_cast<const CStyleMemento*>(memento);
    if (!m)
        return;
    SetStyle(m->GetName(), m->font, m->fixedHeight, m->widthScale, m->oblique, m->lastHeight,
             m->GetFlags());
}

// The name is always STANDARD; AssertValid checks it.
CStyleStandard::CStyleStandard(const ICADFont* font, double fixedHeight, double widthScale,
                               double oblique, double lastHeight, std::uint32_t flags,
                               std::uint32_t handle)
    : CStyle("STANDARD", font, fixedHeight, widthScale, oblique, lastHeight, flags, handle)
{
}

CStyleStandard* CStyleStandard::Create(const ICADFont* font, double fixedHeight, double widthScale,
                                       double oblique, double lastHeight, std::uint32_t flags,
                                       std::uint32_t handle)
{
    return detail::NewOrThrow([&] {
        return new CStyleStandard(font, fixedHeight, widthScale, oblique, lastHeight, flags, handle);
    });
}

void CStyleStandard::AssertValid() const
{
    CStyle::AssertValid();
    // The name check ignores case.
    if (!GetName().EqualsNoCase("STANDARD"))
        throw fnd::CVariableNotInitializedException("CStyleStandard.m_sName");
}

}  // namespace lum::core
