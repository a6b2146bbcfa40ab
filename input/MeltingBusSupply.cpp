/*
 * Refers the power system's impedance to the melting bus and adds the impedance of the melting
 * transformer, for two- and three-winding transformers.
 */
#include "input/MeltingBusSupply.h"

#include "calc/MeltingTransformer.h"

MeltingBusSupply meltingBusSupply(const TransformatorRec &transformer, double uSys, double uMelt, double rSys,
                                  double xSys)
{
    const double s = ratedPowerMva(transformer) * 1000000.0;
    // Base impedance in ohm, for example 1000 V and 10 MVA give 1000²/10⁷ = 0.1 ohm.
    const double zBase = uMelt * uMelt / s;
    // uSys is in kV and uMelt in V, so the system impedances scale by k².
    const double k = uMelt / (uSys * 1000.0);
    const double rReferred = rSys * k * k;
    const double xReferred = xSys * k * k;
    const double pk = transformer.pkz * 1000.0;

    MeltingBusSupply supply;
    // usn of 0 is treated as a two-winding transformer, with all of ukz_vn and pkz on one path.
    if (transformer.usn == 0) {
        supply.x = transformer.ukz_vn / 100 * zBase + xReferred;
        supply.r = pk / s * zBase + rReferred;
        return supply;
    }
    // Short-circuit voltages of the pairs high-medium, high-low and medium-low
    // give the share of each winding.
    const double high = (transformer.ukz_vn + transformer.ukz_sn - transformer.ukz_nn) * 0.5 / 100 * zBase;
    const double medium = (transformer.ukz_vn - transformer.ukz_sn + transformer.ukz_nn) * 0.5 / 100 * zBase;
    const double low = (transformer.ukz_sn - transformer.ukz_vn + transformer.ukz_nn) * 0.5 / 100 * zBase;
    // ussn is in kV. For ussn 10, a uMelt of 8000 to 12000 V feeds from the medium winding.
    const bool fromMedium = 0.8 * 1000 * transformer.ussn <= uMelt && uMelt <= 1.2 * 1000 * transformer.ussn;
    supply.x = high + xReferred + (fromMedium ? medium : low);
    // The split is 0.6 plus 0.4 of pk, so the winding loss term sums to the same pk/s·zBase as the
    // two-winding case.
    supply.r = 0.6 * pk / s * zBase + (0.4 * pk / s * zBase + rReferred);
    return supply;
}
