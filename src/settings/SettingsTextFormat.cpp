// The readable text form of a part of the settings tree (export and import).
