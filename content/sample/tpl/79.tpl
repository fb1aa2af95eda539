"79.bmp"
"Bogmoss Cloak"
"Bogmoss Cloak. Thick moss sewn on oiled wool; arrows and teeth lose their way in it. Defence 4."
