// Placeholder: the terminal key decoder is built here.
