MODULE Deux
  PROC principal()
    SI x ALORS
      TANTQUE b FAIRE
        c := 1;
      FINTANTQUE
    SINONSI d > 1 ALORS
      RETOUR;
    FINSI
  FINPROC
FINMODULE
