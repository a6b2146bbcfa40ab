#pragma once

#include "calc/DcResult.h"
#include "calc/RectifierUnit.h"
#include "calc/SupplyModels.h"
#include "data/ReferenceRecords.h"

#include <QString>

// Supply values of one substation end.
struct DcEndInput
{
    double uLin = 0.0;  // melting voltage, kV
    double rSys = 0.0;  // power system, ohm
    double xSys = 0.0;
    double xReak = 0.0; // reactor, ohm
    const TransformatorRec *transformer = nullptr;
};

// One substation end of a rectifier regime: its rectifier units (one, or two
// in series fed from the same supply) and their supply, through the melting
// transformer or directly at the melting voltage.
class DcSupplyEnd
{
public:
    // udUnit is the DC voltage of one unit in kV. False with the transformer's
    // refusal in err.
    bool setUp(const DcEndInput &input, bool viaTransformer, int units, double current, double udUnit,
               QString &err);
    // The units at the present AC voltage; false with the refusal in err.
    bool rectify(QString &err);
    // The AC voltage the supply delivers while the units draw their power.
    void supplyPass();
    // sFactor scales the apparent power, dcFactor the DC voltage and powers.
    DcResult result(double sFactor, double dcFactor) const;

private:
    bool m_viaTransformer = false;
    int m_units = 1;
    double m_ratio = 1.0; // transformer ratio u2 / u1
    double m_xReak = 0.0;
    double m_u = 0.0;     // AC voltage at the rectifier input, V
    double m_q = 0.0;     // reactive power of one unit, var
    RectifierUnit m_unit;
    TpgSupplyModel m_tpg;
    DirectSupplyModel m_direct;
};
