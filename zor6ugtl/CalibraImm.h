// SPDX-License-Identifier: MIT
// The image calibration tools: they drive the engine's calibration of the
// raster image by a grid or by single points, show the coordinates about to
// be confirmed, and at the end save the calibrated image under a new name
// (or drop the calibration when no name is given).
#pragma once

#include "ToolProtocol.h"
#include "zor6ugtl_export.h"

#include <zor0ntfy.h>
#include <zor2cden.h>

class ZOR6UGTL_API CObjBuildCalibraImm : public CObjectBuilder {
public:
    CObjBuildCalibraImm(CLumaEng& eng, ZORNotifySource& fonte);
    CObjBuildCalibraImm(const CObjBuildCalibraImm&) = default;
    void operationTerminated(CLumaOperation& op) override;

protected:
    // The end of the engine's operation: accepted when it made the fit.
    void Concludi(CLumaOperation& op);

    bool concluso_ = false;
    bool accettato_ = false;
    ZORNotifySource& fonte_;
};

class ZOR6UGTL_API CObjBuildCalibraImmGrid : public CObjBuildCalibraImm {
public:
    CObjBuildCalibraImmGrid(CLumaEng& eng, ZORNotifySource& fonte);
    CObjBuildCalibraImmGrid(const CObjBuildCalibraImmGrid&) = default;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
};

class ZOR6UGTL_API CObjBuildCalibraImmPtSp : public CObjBuildCalibraImm {
public:
    CObjBuildCalibraImmPtSp(CLumaEng& eng, ZORNotifySource& fonte);
    CObjBuildCalibraImmPtSp(const CObjBuildCalibraImmPtSp&) = default;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
};
