#pragma once

#include "calc/CRasPG.h"

// The sets of DC scheme codes the DC reports lay their rows out by.

// Fed by the rectifier units of both substations.
inline bool isTwoEnded(int scheme)
{
    return scheme == CRasPG::cF_F11 || scheme == CRasPG::cF_F22 || scheme == CRasPG::cF_FZ11
           || scheme == CRasPG::cF_2F11 || scheme == CRasPG::cF_2F22 || scheme == CRasPG::cF_2FZ11;
}

inline bool hasEarthResistances(int scheme)
{
    return scheme == CRasPG::cF_FZ10 || scheme == CRasPG::cF_FZ11 || scheme == CRasPG::cF_2FZ10
           || scheme == CRasPG::cF_2FZ11 || scheme == CRasPG::cF_Z10;
}

// Two parallel circuits: each unit carries half of the melting power.
inline bool isDoubled(int scheme)
{
    return scheme == CRasPG::cF_F22 || scheme == CRasPG::cF_2F22;
}

inline bool isHalved(int scheme)
{
    return scheme == CRasPG::cF_F20 || scheme == CRasPG::cF_2F20;
}
