#pragma once

// Resident memory (RSS, from /proc) of this process and, apart, of every process under
// it: the engine's QtWebEngineProcess and the renderers it starts. Pages shared between
// processes count in each of them, so the sum is an upper bound.
struct ProcessMemory {
    double programMb = 0;
    double engineMb = 0;
    int engineProcesses = 0;
    double totalMb() const { return programMb + engineMb; }
};

ProcessMemory residentMemory();
