// SPDX-License-Identifier: MIT
// CFileDXFOBlockWriter — writes one block definition of the BLOCKS section: its header at
// the origin, its entities through the entity visitor, ENDBLK.
#pragma once

#include "lum1core_export.h"

#include "lum/core/BlockGraph.h"

namespace lum::core {

class CAcad14NameConverter;
class CFileDXFOVisitor;
class CFileDXFOWriter;

class LUM1CORE_API CFileDXFOBlockWriter : public IBlockOperation {
public:
    CFileDXFOBlockWriter(CFileDXFOWriter& writer, CFileDXFOVisitor& visitor, CAcad14NameConverter& conv)
        : m_writer(writer), m_visitor(visitor), m_conv(conv)
    {
    }
    void Do(IBlock* block) override { DoOperation(block); }
    void DoOperation(IBlock* block);

private:
    CFileDXFOWriter& m_writer;
    CFileDXFOVisitor& m_visitor;
    CAcad14NameConverter& m_conv;
};

}  // namespace lum::core
