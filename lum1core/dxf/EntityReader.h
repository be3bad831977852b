// SPDX-License-Identifier: MIT
// The entity readers of the DXF parser: one record (a LTYPE table record or an entity of
// the BLOCKS or ENTITIES section) becomes one model object. CFileDXFIEntityReaderAC1009
// reads the files up to AC1012 and the hatch descriptions this library writes into an
// INSERT's extended data; CFileDXFIEntityReaderAC1014 reads the later releases and their
// complex linetypes. Both read every entity kind the model holds.
#pragma once

#include "fnd/RefPtr.h"
#include "fnd/String.h"
#include "fnd/geom/Point.h"
#include "lum/core/DxfLexer.h"
#include "lum/core/DxfLoad.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lum::core {

class CBlock;
class CEnt;
class CEntFactory;
class CEntInsert;
class CLayer;
class CLtype;
class IFileDXFISemantor;
class TEXT_3D;
struct HATCH_TYPE;

class CFileDXFIEntityReader {
public:
    // The reader of a format version (Part of the parser's contract: 0 to 2 AC1009, above
    // AC1014).
    static std::unique_ptr<CFileDXFIEntityReader> Create(short version, CFileDXFILexer* lexer,
                                                         IFileDXFISemantor* semantor, CEntFactory* factory);
    virtual ~CFileDXFIEntityReader();

    // One LTYPE record; the current group is its group 0. Stops on the next group 0.
    virtual void ReadLtype() = 0;
    // One entity (one reference for the caller), or null when the record gives nothing.
    // The current group is its group 0; stops on the group 0 after the record.
    CEnt* ReadAnEntity();
    // The drawing's name of a block the file names.
    fnd::String MapBlockName(const fnd::String& name);

    void SetStats(CDxfReadStats* stats) { m_stats = stats; }
    // The recovering reading: damaged records are mended (each mend counted) or dropped.
    void SetRecover(bool on) { m_recover = on; }
    // The further entities the last record gave (an MTEXT of several lines), one at a
    // time (one reference for the caller); null when there are no more.
    CEnt* TakePending();
    // A "*U<n>" name no block of the drawing or of the file has yet.
    fnd::String NewAnonymousName();

protected:
    CFileDXFIEntityReader(short version, CFileDXFILexer* lexer, IFileDXFISemantor* semantor,
                          CEntFactory* factory, bool xdata);

    // The groups every entity shares, and what the reader saw of them.
    struct Common {
        CLayer* layer = nullptr;
        CLtype* ltype = nullptr;
        std::uint32_t handle = 0;
        std::uint16_t color = 256;
        fnd::geom::VECTOR_3D extrusion{0.0, 0.0, 1.0};
        bool extrusionGiven = false;
        double thickness = 0.0;
        long mask = 0;
        bool paperSpace = false;
        bool embedded = false;  // after a 101: the rest of the record is ignored
    };
    Common BeginCommon() const;
    // Reads the next group; groups every entity shares (and those of an embedded object)
    // are taken here. Returns the code of a group the kind reads itself, or 0.
    long Next(Common& c);
    // Checks layer and required groups; normalises the extrusion.
    void Finish(Common& c, long kind, long required) const;
    // Extrusion and thickness of a made entity; returns it.
    CEnt* Apply(const Common& c, CEnt* ent) const;
    // Groups 10+k, 20+k, 30+k of a point; X and Y set the mask bits xbit and xbit << 1.
    // False for any other code.
    bool Coord(long code, long k, fnd::geom::PNT_3D& p, long& mask, long xbit) const;
    // Reads up to the next group 0.
    void SkipRecord();
    // Reads until a group 0 with this value, then up to the next group 0.
    void SkipPast(const char* value);
    bool Is0(const char* value) const;

    long Code() const { return m_lexer->GetGroupValue(); }
    double Double() const { return m_lexer->GetDouble(); }
    long Int() const { return m_lexer->GetInt(); }
    fnd::String Text() const { return fnd::String(m_lexer->GetView()); }
    double Angle() const;  // degrees read, radians given

    CEnt* ReadPoint(Common& c);
    CEnt* ReadLine(Common& c);
    CEnt* ReadCircle(Common& c);
    CEnt* ReadArc(Common& c);
    CEnt* Read3DFace(Common& c);
    CEnt* ReadEllipse(Common& c);
    CEnt* ReadText(Common& c);
    CEnt* ReadAttdef(Common& c);
    CEnt* ReadPolyline(Common& c);
    CEnt* ReadLwPolyline(Common& c);
    CEnt* ReadInsert(Common& c);
    CEnt* ReadHatch(Common& c);
    // Kinds the model lacks, read by the recovering reading only.
    CEnt* ReadSolid(Common& c);
    CEnt* ReadLeader(Common& c);
    CEnt* ReadDimension(Common& c);
    CEnt* ReadSpline(Common& c);
    CEnt* ReadMText(Common& c);

    // Text groups shared by TEXT, ATTDEF and ATTRIB.
    struct TextGroups {
        fnd::geom::PNT_3D p10, p11;
        bool has11 = false;
        long h = 0, v = 0;
        fnd::String text;
    };
    // Takes a text group into the TEXT_3D (10, 20 and 40 set their mask bits); false when
    // the code is not one of them.
    bool TextGroup(long code, long vertCode, TEXT_3D& t, TextGroups& g, long& mask) const;
    // The final alignment and point.
    static void FinishText(TEXT_3D& t, const TextGroups& g);
    // Reads the ATTRIBs and SEQEND after an insert.
    void ReadAttribs(CEntInsert* insert);

    // The hatch description of an INSERT's extended data (group 1001 ACAD just read):
    // what it gives, for the insert to become a hatch.
    struct HatchDesc {
        const HATCH_TYPE* pattern = nullptr;
        double scale = 1.0, angle = 0.0;
        std::vector<fnd::geom::PNT_3D> points;
        bool isHatch = false;
    };
    void ReadHatchXData(HatchDesc& d, std::uint32_t insertHandle);
    // A new "*PAT<n>" name for a generated pattern block.
    fnd::String NextPatternName();

    void CountSkipped(const SmartString& name);
    // Counts a repair of the record being read.
    void Repair(const char* kind) const;
    // The handle of group 5 just read (recovering reading: 0 for an empty, unreadable or
    // repeated one, so that the drawing gives a new one above the file's).
    std::uint32_t ReadHandle();

    short m_version;
    CFileDXFILexer* m_lexer;
    IFileDXFISemantor* m_semantor;
    CEntFactory* m_factory;
    bool m_xdata;
    std::map<fnd::String, fnd::String> m_anonymous;
    std::unordered_set<std::string> m_patternNames;
    unsigned m_nextU = 1, m_nextPat = 1;
    CDxfReadStats* m_stats = nullptr;
    bool m_recover = false;
    std::deque<fnd::RefPtr<CEnt>> m_pending;
    // The line of the group code 0 that opened the record being read.
    long m_recordLine = 0;
    // The layer names met, as the file spells them, with the layers they gave (most files
    // name a few hundred layers many times over); at most kLayerNamesKept of them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t kLayerNamesKept = 4096;
    std::unordered_map<std::string, CLayer*, NameHash, std::equal_to<>> m_layerNames;
    // The last linetype name met, with what it gave.
    std::string m_lastLtypeName;
    CLtype* m_lastLtype = nullptr;
};

class CFileDXFIEntityReaderAC1009 : public CFileDXFIEntityReader {
public:
    CFileDXFIEntityReaderAC1009(short version, CFileDXFILexer* lexer, IFileDXFISemantor* semantor,
                                CEntFactory* factory)
        : CFileDXFIEntityReader(version, lexer, semantor, factory, true) {}
    void ReadLtype() override;
};

class CFileDXFIEntityReaderAC1014 : public CFileDXFIEntityReader {
public:
    CFileDXFIEntityReaderAC1014(short version, CFileDXFILexer* lexer, IFileDXFISemantor* semantor,
                                CEntFactory* factory)
        : CFileDXFIEntityReader(version, lexer, semantor, factory, false) {}
    void ReadLtype() override;
};

}  // namespace lum::core
