#pragma once

// Every content record describes its fields once, in their stored order:
//
//     template <class Self, class Visitor>
//     static void VisitFields(Self& self, Visitor& visit) { visit("name", self.name); ... }
//
// Self is the record or its const form, so one description serves both writing and reading.
// The .arr form, the JSON form and the tests all walk this description; none of them lists
// the fields of a record again.

struct AnyFieldProbe {
    template <class Field>
    void operator()(const char*, Field&) {}
};

template <class T>
concept Record = requires(T& record, AnyFieldProbe& probe) {
    T::VisitFields(record, probe);
};
