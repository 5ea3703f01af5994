// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

// The rules that depend on the heat-pump maker of an edition: storage-tank
// kinds, ground-probe types, tests on model names, folders. One class per
// maker, with static operations only; no object is ever made. This edition
// asks COstrevikDaten; the other makers' classes keep the rules of their
// editions.

class MULDREXGLOB_API COstrevikDaten
{
public:
    // Storage-tank kinds.
    static constexpr unsigned int kuiSpRohr = 0;
    static constexpr unsigned int kuiSpMantel = 1;
    static constexpr unsigned int kuiSpMulti = 2;
    static constexpr unsigned int kuiSpPuffer = 3;
    // Probe types (1 is the maker's standard probe).
    static constexpr unsigned int kuiSondentypAllgemein = 0;
    static constexpr unsigned int kuiSondentyp1URohr = 2;

    // This maker has no tank table: each fails with XAssert.
    static unsigned int getSpIndex(const CKVXString& speicherName);
    static unsigned int getSpVolumen(unsigned int index);
    static unsigned int GetIdBitmapWw(unsigned int index);

    // The default loss value of a storage kind; 0 for an unknown kind.
    static unsigned int getSpTverluste(unsigned int art);
    // The storage type of a storage kind; 0 for an unknown kind.
    static unsigned int getSpTyp(unsigned int art);

    // The probe type's antifreeze medium, a library record name; empty for an unknown type.
    static CKVXString getSondentypFSM(unsigned int typ);
    // Antifreeze concentration in percent.
    static unsigned int getSondentypFSK(unsigned int typ);
    // Pipe inner and outer diameter in millimetres.
    static float getSondentypQRI(unsigned int typ);
    static float getSondentypQRA(unsigned int typ);
    // The probe type's pipe material, a library record name; empty for an unknown type.
    static CKVXString getSondentypQAM(unsigned int typ);
    // Thermal conductivity of the pipe wall in W/(m K).
    static float getSondentypQWA(unsigned int typ);

    // Model with an intermediate heat exchanger: a "tuk" series model whose
    // name ends in a capital "S", or a brine model that names "zwt".
    static bool istWPmitZWT(const CKVXString& modell);
    static bool istSoleWPmitZWT(const CKVXString& modell);
    static bool istHybridWP(const CKVXString& modell);

private:
    COstrevikDaten() = default;
    virtual ~COstrevikDaten() = default;
};

class MULDREXGLOB_API CStrynnDaten
{
public:
    // Not provided by this maker: each fails with XAssert.
    static unsigned int getSpIndex(const CKVXString& speicherName);
    static unsigned int getSpVolumen(unsigned int index);
    static unsigned int getSpTverluste(unsigned int art);
    static unsigned int GetIdBitmapWw(unsigned int index);

    // The storage type is the kind itself.
    static unsigned int getSpTyp(unsigned int art);

    // Refrigerant R134a named in the model name; every other model runs on R404A or R407C.
    static bool istWPmit134A(const CKVXString& modell);
    static bool istWPmit404A_407C(const CKVXString& modell);

private:
    CStrynnDaten() = default;
    virtual ~CStrynnDaten() = default;
};

class MULDREXGLOB_API CDuvenqDaten
{
public:
    // Not provided by this maker: each fails with XAssert.
    static unsigned int getSpIndex(const CKVXString& speicherName);
    static unsigned int getSpVolumen(unsigned int index);
    static unsigned int getSpTverluste(unsigned int art);

    // The storage type is the kind itself.
    static unsigned int getSpTyp(unsigned int art);

private:
    CDuvenqDaten() = default;
    virtual ~CDuvenqDaten() = default;
};

class MULDREXGLOB_API CPelgrathDaten
{
public:
    // Sub-folder names with their trailing backslash.
    static CKVXString getBildOrdner();
    static CKVXString getTextOrdner();

private:
    CPelgrathDaten() = default;
    virtual ~CPelgrathDaten() = default;
};

class MULDREXGLOB_API CVelmoraDaten
{
private:
    CVelmoraDaten() = default;
    virtual ~CVelmoraDaten() = default;
};

class MULDREXGLOB_API CHarkoDaten
{
private:
    CHarkoDaten() = default;
    virtual ~CHarkoDaten() = default;
};

class MULDREXGLOB_API CQuorbalDaten
{
private:
    CQuorbalDaten() = default;
    virtual ~CQuorbalDaten() = default;
};
