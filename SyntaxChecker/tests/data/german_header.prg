%%%
  VERSION:1
  LANGUAGE:GERMAN
%%%
MODUL Zweiter
  VARIABLE num zähler := 0;
  PROZEDUR haupt()
    ZÄHL i VON 1 BIS 3 MACHE
      WENN i > 1 DANN
        zähler := zähler + i;
      SONST
        RÜCKGABE;
      END_WENN
    END_ZÄHL
  RÜCKWÄRTS
    RÜCKGABE;
  END_PROZ
END_MODUL
