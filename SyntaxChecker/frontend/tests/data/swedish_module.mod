MODUL Andra
  PROC huvud()
    OM a SÅ
      FÖR i FRÅN 1 TILL 2 GÖR
        b := i;
      FÖRSLUT
    OMSLUT
  PROCSLUT
MODULSLUT
