#pragma once

// The main window's reference-book windows, as the books reach one another.
// The main window implements it, registers itself in g_handbookLink before any
// book exists and fills each member as it creates that window, so the books
// need not know the window classes of the shell.
class CclassUVlForm;
class CclassWireForm;
class CmarkWiresForm;
class CbetaForm;
class CwindSpeedForm;
class CfusionSchemeForm;
class CnormDoc;
class CTypeTransformator;
class CTypeOpory;
class CsubstationLineForm;
class CaddStationForm;
class CaddSubstationForm;
class CaddLineForm;
class CaddSublineForm;

class HandbookLink
{
public:
    CclassUVlForm *classUVlForm = nullptr;
    CclassWireForm *classWireForm = nullptr;
    CmarkWiresForm *markWiresForm = nullptr;
    CbetaForm *betaForm = nullptr;
    CwindSpeedForm *windSpeedForm = nullptr;
    CfusionSchemeForm *fusionSchemeForm = nullptr;
    CnormDoc *normDoc = nullptr;
    CTypeTransformator *typeTransformatorForm = nullptr;
    CTypeOpory *typeOporyForm = nullptr;
    // The network tree and its four dialogs, which act on the tree's selection.
    CsubstationLineForm *substationLineForm = nullptr;
    CaddStationForm *addStationForm = nullptr;
    CaddSubstationForm *addSubstationForm = nullptr;
    CaddLineForm *addLineForm = nullptr;
    CaddSublineForm *addSublineForm = nullptr;

    // Hands the line chosen in the network tree (its selected substation and
    // line) to the task panel, which shows it.
    virtual void takeChosenLine() = 0;

protected:
    ~HandbookLink() = default;
};

extern HandbookLink *g_handbookLink;
