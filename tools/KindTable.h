#pragma once

#include <vector>

// The hand-written description of the sample catalogue. Lists of values are single
// texts separated by "|" so that each parameter fits on one line.

// One parameter of a product kind: its column name (in the stored form) and the values
// the products draw from.
//
// A parameter that `follows` earlier columns (their names, separated by ",") takes its
// value from what those columns hold, so that the values of a product agree with each
// other (a memory module's type, name and pins; a processor's socket and the computers it
// is made for). Its `values` then list, for each combination of the leading columns'
// values, "value1,value2=choice;choice;..." — the leading values joined by "," in the
// order of `follows`, then the values a product with them draws from. The entry "*=..."
// stands for every combination not listed. Every combination that a product can have
// must be covered, and every entry must be one that a product can have. The first column
// (the maker or series) can be followed, the model cannot. The first parameter follows
// nothing: it varies between the variants of a model, and the parameters that follow it
// vary with it.
struct ParamDesc {
    const char* name;
    const char* values;
    const char* follows = nullptr;
};

// How the models of a kind are named: maker code, one of `series`, a number that grows
// with every model (`base`, `base` + `step`, ...), one of `suffixes` (an entry may be
// empty).
struct ModelDesc {
    const char* series;
    int base;
    int step;
    const char* suffixes;
};

// A product kind: the group it sits in, its name (also its table name), how many
// products it usually has, its first filter column with the values of it, its models and
// its further parameters. The first further parameter is the one in which the variants
// of one model differ (capacity, colour, packaging...).
//
// An entry of `firstValues` is a maker's name, whose model code comes from makers(), or
// "text=code" for a value that is not a maker (a series).
//
// The columns after "id" are declared without a type, so that values that are numbers
// are stored as integers or reals, as in real data files; with `textColumns` they are
// declared TEXT and every value is stored as text.
struct KindDesc {
    const char* group;
    const char* name;
    int products;
    const char* firstColumn;
    const char* firstValues;
    ModelDesc model;
    std::vector<ParamDesc> params;
    bool textColumns = false;
};

struct MakerDesc {
    const char* name;
    const char* code;
};

// A kind name for kinds made beyond the hand-written ones, with its group and the
// letters its models start with.
struct ExtraKindDesc {
    const char* group;
    const char* name;
    const char* series;
};

// The computer shop's product kinds, in the order of the category tree.
const std::vector<KindDesc>& handWrittenKinds();
// Parameters every hand-written kind ends with.
const std::vector<ParamDesc>& commonParams();
// Parameters that fit most products: they fill up a kind that is asked for more
// parameters than it has, and make up the kinds beyond the hand-written ones.
const std::vector<ParamDesc>& genericParams();
// The invented makers.
const std::vector<MakerDesc>& makers();
// Names of the kinds beyond the hand-written ones, and the words that make further
// names from them once they are used up.
const std::vector<ExtraKindDesc>& extraKinds();
const std::vector<const char*>& kindQualifiers();
