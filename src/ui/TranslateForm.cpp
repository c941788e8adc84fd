// Sets window and control captions from the language table.
