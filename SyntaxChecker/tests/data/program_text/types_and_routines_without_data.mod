MODULE m2(NOSTEPIN,READONLY)
  RECORD rec
    num x;
    num y;
  ENDRECORD
  LOCAL ALIAS num length;
  ! about p
  PROC p()
    RETURN;
  ENDPROC

  TRAP t
    Stop\NoRegain;
    Stop;
  ENDTRAP

  ! after t
ENDMODULE
