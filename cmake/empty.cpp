// Translation unit that gives the game library a source of its own; the code comes from the module archives.
