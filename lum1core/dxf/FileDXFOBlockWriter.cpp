// SPDX-License-Identifier: MIT
// One block definition of the DXF writer's BLOCKS section.
#include "lum/core/DxfOBlockWriter.h"

#include "lum/core/Acad14NameConverter.h"
#include "lum/core/Block.h"
#include "lum/core/DxfOVisitor.h"
#include "lum/core/DxfOWriter.h"
#include "lum/core/Ent.h"

namespace lum::core {

void CFileDXFOBlockWriter::DoOperation(IBlock* block)
{
    CBlock* b = block ? block->GetBlock() : nullptr;
    if (!b)
        return;
    const fnd::String name = m_conv.GetName(b);
    m_writer.Mark();
    m_writer.Write(0, "BLOCK");
    m_writer.Write(8, "0");
    m_writer.Write(2, name.c_str());
    m_writer.Write(70, static_cast<long>(b->GetFlags() & 3u));
    // Entities are kept relative to the base point, so the base point written is the origin.
    m_writer.Write(10, 0.0);
    m_writer.Write(20, 0.0);
    m_writer.Write(30, 0.0);
    m_writer.Write(3, name.c_str());
    m_writer.Write(1, "");
    CEntIterator it = b->GetCollection().GetIterator();
    while (CEnt* e = it.GetNext())
        m_visitor.WriteEnt(*e);
    m_writer.Mark();
    m_writer.Write(0, "ENDBLK");
}

}  // namespace lum::core
